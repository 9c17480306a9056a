#pragma once

#include "engine/base/global.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/libs/prelude.h"

namespace pondero {

// A component that exists once in the loaded scenes: class Foo : public SingletonBehaviour<Foo>.
// A subclass that overrides OnCreate or OnDestroy calls the one here first. Main thread only.
template <class T>
class SingletonBehaviour : public Component {
 public:
  bool dontDestroyOnLoad = false;
  FIELDS(Component, dontDestroyOnLoad)

  // Logs an error, and is empty, when there is none.
  static Ref<T> Instance() {
    if (!HasInstance()) Log::Error("The singleton object could not found! : {}", TypeName<T>());
    return Global<Cache>().instance;
  }

  static bool HasInstance() {
    Ref<T>& instance = Global<Cache>().instance;
    if (!instance) instance = FindComponent<T>();
    return static_cast<bool>(instance);
  }

  void OnCreate() override {
    if (Instance() != this) {
      DestroyComponent(this);
      Log::Error("There are more than one singleton object! : {}. Destroyed!", TypeName<T>());
    } else if (dontDestroyOnLoad) {
      SetParent(PersistentScene());
    }
  }

  void OnDestroy() override {
    if (Global<Cache>().instance == this) Global<Cache>().instance = {};
  }

 private:
  SingletonBehaviour() = default;
  friend T;

  struct Cache {
    Ref<T> instance;
  };
};

}  // namespace pondero
