#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace engine {

// Passes a pointer or a function on, or throws an ArgumentError that names it if it is empty.
template <class T>
T Required(T argument, std::string_view name) {
  if (!argument) throw ArgumentError(std::string(name) + " cannot be null");
  return argument;
}

}  // namespace engine
