#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/type_name.h"
#include "engine/scene/forward.h"

// Lets scene files name a component. Write it once, in the component's .cpp file.
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, Type)
// The same under another name, where several names stand for one class. The class's record is
// made when the name is first looked up: at start, registering touches only the name's address and
// the maker's, not the code and data of every file in the program.
#define REGISTER_COMPONENT_AS(Type, Name)                \
  [[maybe_unused]] static const bool kRegistered##Name = \
      ::engine::ComponentType::Register(#Name, &::engine::ComponentType::Of<Type>)

namespace engine {

// How to make a component of some class, and which of the per-frame hooks it overrides.
struct ComponentType {
  std::string name;
  std::shared_ptr<Component> (*create)() = nullptr;
  bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false, hasEndOfFrame = false;
  // A small number of its own, from 0 up, for tables kept by class.
  size_t index = NextIndex();

  template <class T>
  static const ComponentType& Of() {
    // A hook that was not overridden is still a public member of Component.
    using Inherited = void (Component::*)();
    static const ComponentType type{
        TypeName<T>(), []() -> std::shared_ptr<Component> { return std::shared_ptr<T>(new T); },
        !requires {{&T::Update} -> std::same_as<Inherited>;
  }
  , !requires {
    { &T::FixedUpdate } -> std::same_as<Inherited>;
  }, !requires {
    { &T::LateUpdate } -> std::same_as<Inherited>;
  }, !requires {
    { &T::OnEndOfFrame } -> std::same_as<Inherited>;
  }
};
return type;
}  // namespace engine

static size_t NextIndex();
// `type` is called when the name is first looked up, never at start.
static bool Register(std::string_view name, const ComponentType& (*type)());
// Null when no component goes by that name.
static const ComponentType* Find(std::string_view name);
}
;

}  // namespace engine
