#pragma once

#include "game/core/ui/ui_manager.h"

namespace pondero {

// For screens that need no preparing. Each ends when the screen has appeared.
template <std::derived_from<PopupBase> T>
Task<> ShowPopupAsync() {
  const Ref<T> popup = co_await UIManager::GetUIAsync<T>();
  co_await popup->SetActivationStateAsync(true);
}

template <std::derived_from<LayoutBase> T>
Task<> ShowLayoutAsync() {
  const Ref<T> layout = co_await UIManager::GetUIAsync<T>();
  co_await layout->NavigateFromActiveLayoutAsync();
}

}  // namespace pondero
