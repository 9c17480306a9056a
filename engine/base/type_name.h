#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A type's own name, without its namespaces: "Toucher".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine
