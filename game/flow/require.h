#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/error.h"
#include "game/libs/prelude.h"

namespace pondero {

// Passes a pointer or a function on, or throws an ArgumentError that names it if it is empty.
template <class T>
T Required(T argument, std::string_view name) {
  if (!argument) throw ArgumentError("Missing argument: " + std::string(name));
  return argument;
}

}  // namespace pondero
