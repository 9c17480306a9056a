#pragma once

#include "engine/base/global.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/libs/prelude.h"

namespace pondero::tarvo {

// The SDK layer's singleton. Unlike the game's, it moves itself out of its scene and outlives it. A
// second one destroys its own object.
template <class T>
class SingletonBehaviour : public Component {
 public:
  static Ref<T> Instance() { return Global<Slot>().instance; }

  // An override calls this first.
  void OnCreate() override {
    Ref<T>& instance = Global<Slot>().instance;
    if (!instance) instance = static_cast<T*>(this);
    if (instance != this) return Destroy(GetObject());
    SetParent(PersistentScene());
  }

 private:
  SingletonBehaviour() = default;
  friend T;

  struct Slot {
    Ref<T> instance;
  };
};

}  // namespace pondero::tarvo
