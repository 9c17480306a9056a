/*
 * Names scene classes without defining them, and marks Object as hosting components.
 */
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Component;
class Fields;
class Object;

template <>
inline constexpr bool kHostsComponents<Object> = true;

}  // namespace engine
