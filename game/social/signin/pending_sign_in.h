#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/global.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// The one sign-in that a provider has under way. The provider's first answer takes it, so that a
// late or repeated answer reaches nobody; a new sign-in replaces an old one.
class PendingSignIn {
 public:
  using Callback = std::function<void(std::string)>;

  void Store(Callback onSuccess, Callback onFailure) {
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
  }
  std::pair<Callback, Callback> Take() {
    return {std::exchange(_onSuccess, {}), std::exchange(_onFailure, {})};
  }
  const Callback& Failure() const { return _onFailure; }

 private:
  Callback _onSuccess, _onFailure;
};

// A component of which one lives: a second one destroys its own object.
template <class T>
class SocialLoginSingleton : public Component {
 public:
  static Ref<T> Instance() { return Slot().instance; }

  void OnCreate() override {
    if (Slot().instance && !(Slot().instance == this)) return Destroy(GetObject());
    Slot().instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (Slot().instance == this) Slot().instance = {};
  }

 private:
  struct Holder {
    Ref<T> instance;
  };
  static Holder& Slot() { return Global<Holder>(); }
};

}  // namespace pondero
