#pragma once

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// Tells of a state that never goes back. Whoever subscribes once it holds is called at once, in
// place of being subscribed.
class StateEvent : public Event<> {
 public:
  explicit StateEvent(bool (*holds)()) : _holds(holds) {}

  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    if (!_holds()) return Listen(&owner, std::move(function));
    Event<> once;
    once.Subscribe(owner, std::move(function));
    once();
    return {};
  }

 private:
  bool (*_holds)();
};

}  // namespace pondero
