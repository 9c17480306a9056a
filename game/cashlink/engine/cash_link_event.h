#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

namespace cash_link {
// "Type.Method" of the member function that made a lambda; another callable's own type.
std::string HandlerName(const std::type_info& type);
// Logs a handler's failure as a warning the first time that handler fails on that event.
void WarnSubscriberOnce(std::string_view eventName, const std::string& handler,
                        const std::exception& error);
}  // namespace cash_link

// One of the cash link's events. Each handler runs in a guard of its own: one that throws is
// reported once, by event and handler, and the others still run.
template <class... Args>
class CashLinkEvent : public IsolatedEvent<Args...> {
 public:
  explicit CashLinkEvent(std::string name) : _name(std::move(name)) {}

  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    return IsolatedEvent<Args...>::Subscribe(owner, Guard(std::move(function)));
  }
  template <class Function>
  Subscription Subscribe(Function function) {
    return IsolatedEvent<Args...>::Subscribe(Guard(std::move(function)));
  }

 private:
  template <class Function>
  static decltype(auto) Call(Function& function, Args&... args) {
    if constexpr (std::is_invocable_v<Function&, Args&...>) {
      return function(args...);
    } else {
      return function();
    }
  }

  template <class Function>
  auto Guard(Function function) const {
    return [name = _name, handler = cash_link::HandlerName(typeid(Function)),
            function = std::move(function)](Args... args) mutable {
      using Result = decltype(Call(function, args...));
      try {
        return Call(function, args...);
      } catch (const std::exception& error) {
        cash_link::WarnSubscriberOnce(name, handler, error);
        if constexpr (!std::is_void_v<Result>) return Result{};
      }
    };
  }

  std::string _name;
};

}  // namespace pondero
