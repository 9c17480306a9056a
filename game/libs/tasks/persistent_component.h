#pragma once

#include <string>

#include "engine/base/global.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/libs/prelude.h"

namespace pondero {

// The T that Persistent<T>() has made, if any.
template <class T>
Ref<T>& ExistingPersistent() {
  struct Slot {
    Ref<T> component;
  };
  return Global<Slot>().component;
}

// The one T on an object of its own that outlives scenes: how a static service gets frames and
// hears of pauses. Made on first use.
template <class T>
Ref<T> Persistent(const std::string& name) {
  Ref<T>& component = ExistingPersistent<T>();
  if (!component) component = Object::Create(name, PersistentScene())->Add<T>();
  return component;
}

}  // namespace pondero
