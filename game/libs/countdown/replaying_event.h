#pragma once

#include <functional>

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// An isolated event about a state: a new subscriber, and only it, hears at once how things stand.
template <class... Args>
class ReplayingEvent : public IsolatedEvent<Args...> {
 public:
  // Raises the given event with the present state, or leaves it alone if there is nothing to tell.
  using Replay = std::function<void(const IsolatedEvent<Args...>&)>;
  explicit ReplayingEvent(Replay replay) : _replay(std::move(replay)) {}

  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    IsolatedEvent<Args...> newcomer;
    newcomer.Subscribe(owner, function);
    const Subscription subscription = this->Listen(&owner, std::move(function));
    _replay(newcomer);
    return subscription;
  }

 private:
  Replay _replay;
};

}  // namespace pondero
