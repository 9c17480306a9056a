/*
 * Turns a type's mangled name into a short readable one, falling back on the raw name if it cannot
 * be demangled.
 */
#include "engine/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = readable ? readable.get() : type.name();
  // Searches back from the first "<", so scopes inside template arguments do not count:
  // "a::Box<b::C>" becomes "Box<b::C>".
  const size_t scope = name.rfind("::", name.find('<'));
  if (scope != std::string::npos) name.erase(0, scope + 2);
  while (name.ends_with('*')) name.pop_back();
  return name;
}

}  // namespace engine
