#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <typeinfo>

#include "engine/base/owner.h"

namespace engine {
namespace detail {
[[noreturn]] void ThrowMissingReference(const std::type_info& pointerType, bool wasDestroyed);
}

// True of the scene's Object: a reference to any of its components converts to one to itself.
template <class T>
inline constexpr bool kHostsComponents = false;

// A weak reference to an Owner. Once the target is destroyed it tests false, and using it throws
// MissingReferenceError. Made from `this`, or from another Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // For a target seen through an interface that is not itself an Owner.
  Ref(T* target, Life life) : _target(target), _life(target ? std::move(life) : Life()) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) : _target(target), _life(target ? target->GetLife() : Life()) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : _target(other.Peek()), _life(other.GetLife()) {}

  template <class U>
    requires(kHostsComponents<T> && !std::same_as<U, T>)
  Ref(U* component) : Ref(component && component->IsAlive() ? component->GetObject() : Ref()) {}
  template <class U>
    requires(kHostsComponents<T> && !std::same_as<U, T>)
  Ref(const Ref<U>& component) : Ref(component ? component->GetObject() : Ref()) {}

  explicit operator bool() const { return _life.IsAlive(); }
  T* operator->() const {
    if (!_life.IsAlive()) detail::ThrowMissingReference(typeid(T*), _life.HasEnded());
    return _target;
  }
  T& operator*() const { return *operator->(); }
  // Null when gone. Good for the current frame only: never store it.
  T* Peek() const { return _life.IsAlive() ? _target : nullptr; }
  const Life& GetLife() const { return _life; }

  // Empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return {dynamic_cast<U*>(Peek()), _life};
  }

  // Identity outlasts the target, so a Ref stays a good key. An object is not its component.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    static_assert(kHostsComponents<T> == kHostsComponents<U>, "compare objects: use GetObject()");
    return _life.Id() == other.GetLife().Id();
  }
  bool operator==(const Owner* other) const {
    return other ? _life.Id() == other->GetLife().Id() : !*this;
  }
  bool operator<(const Ref& other) const { return std::less()(_life.Id(), other._life.Id()); }

 private:
  T* _target = nullptr;
  Life _life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const {
    return std::hash<const void*>()(ref.GetLife().Id());
  }
};
