#pragma once

#include "engine/async/task.h"
#include "game/libs/prelude.h"
#include "platform/debug_console.h"

namespace pondero {

// One button of a debug page. What its action throws, before or after a wait, is logged under the
// operation's name.
struct DebugButton {
  template <class Action>
  DebugButton(std::string_view category, std::string_view name, std::string_view operation,
              Action action)
      : category(category), name(name), operation(operation), action([action]() -> Task<> {
          if constexpr (std::is_void_v<decltype(action())>) {
            co_return action();
          } else {
            co_await action();
          }
        }) {}

  operator platform::DebugOption() const;

  std::string category, name, operation;
  AsyncFn<> action;
};

}  // namespace pondero
