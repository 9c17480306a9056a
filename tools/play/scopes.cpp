#include "tools/play/scopes.h"

#include <ranges>

#include "game/core/ui/task_overlay_controller.h"
#include "game/core/ui/ui_manager.h"

namespace pondero::play {

Ref<Component> TopPopup() {
  if (!UIManager::HasInstance()) return {};
  const List<Ref<UIBase>> stack = UIManager::NavigationStack();
  for (const Ref<UIBase>& screen : stack | std::views::reverse) {
    if (screen.As<PopupBase>() && !screen.As<TaskOverlayController>()) return screen;
  }
  return {};
}

List<Ref<Component>> Scopes() {
  List<Ref<Component>> scopes{TopPopup(), UIManager::ActiveLayout()};
  std::erase_if(scopes, [](const Ref<Component>& scope) { return !scope; });
  return scopes;
}

}  // namespace pondero::play
