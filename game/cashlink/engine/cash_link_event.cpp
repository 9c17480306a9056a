/*
 * Turns a handler's runtime type into a short name for warnings. The demangled name is split into
 * its scopes, and for a lambda the two scopes around it are joined with a dot.
 */
#include "game/cashlink/engine/cash_link_event.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace pondero::cash_link {
namespace {

// The parts of a qualified name, split at the "::" that lie outside brackets.
std::vector<std::string> Parts(const std::string& name) {
  // Starting with one empty part keeps back() valid and the result non-empty, even for an empty
  // name.
  std::vector<std::string> parts(1);
  int depth = 0;
  for (size_t at = 0; at < name.size(); ++at) {
    const char c = name[at];
    if (c == '(' || c == '<' || c == '{') ++depth;
    if (c == ')' || c == '>' || c == '}') --depth;
    // "A::F(B::C)::{lambda()#1}" gives "A", "F(B::C)" and "{lambda()#1}", because the inner "::"
    // sits at depth 1.
    if (depth == 0 && name.compare(at, 2, "::") == 0) {
      parts.emplace_back();
      ++at;
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

bool IsClosure(const std::string& part) {
  return part.starts_with("$_") || part.starts_with("{lambda") || part.starts_with("'lambda");
}

std::string Bare(std::string part) {
  // "Open(int) const" becomes "Open"; a part that begins with a bracket is kept whole, or nothing
  // would be left.
  const size_t bracket = part.find_first_of("(<");
  if (bracket != std::string::npos && bracket > 0) part.erase(bracket);
  return part;
}

}  // namespace

std::string HandlerName(const std::type_info& type) {
  // The demangler allocates with malloc, hence free; on failure it returns null and the raw type
  // name is used.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::vector<std::string> parts = Parts(readable ? readable.get() : type.name());
  std::erase(parts, "(anonymous namespace)");
  if (parts.size() >= 3 && IsClosure(parts.back())) {
    // A lambda: the member function that made it, and that function's class.
    return Bare(parts[parts.size() - 3]) + "." + Bare(parts[parts.size() - 2]);
  }
  return Bare(parts.back());
}

}  // namespace pondero::cash_link
