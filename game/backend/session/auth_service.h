#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// Gets the device its anonymous account when the session starts.
class AuthService : public Owner {
 public:
  // Set this key to have the next start drop the stored account and register a new one.
  static constexpr std::string_view kFreshAccountKey = "migrate_authentication_fix";

  // Who subscribes after the fact is called at once, and not kept.
  class AuthenticatedEvent : private Event<> {
   public:
    template <class Function>
    Subscription Subscribe(const Owner& owner, Function function) {
      if (!_raised) return Event::Subscribe(owner, std::move(function));
      Event<> once;
      once.Subscribe(owner, std::move(function));
      once();
      return {};
    }
    using Event::Unsubscribe;

   private:
    friend class AuthService;
    bool _raised = false;
  };

  bool IsAuthenticated() const { return Authenticated._raised; }
  // A registration that fails is logged and leaves IsAuthenticated false; the task still succeeds.
  Task<> AuthenticateAsync();
  void OnAuthenticated();

  AuthenticatedEvent Authenticated;
};

}  // namespace pondero
