#include "game/backend/rest/request_options.h"

#include "engine/base/encoding.h"
#include "engine/base/strings.h"

namespace pondero::backend {

void WebRequestPathBuilder::AddPathParameters(const TextMap& parameters) {
  for (const auto& [name, value] : parameters) {
    // Escaping leaves dots alone, and these two would lead to another operation's path.
    if (value == "." || value == "..")
      throw ArgumentError("'" + value + "' cannot stand in a path.");
    _path = ReplaceAll(_path, "{" + name + "}", PercentEncode(value));
  }
}

void WebRequestPathBuilder::AddQueryParameters(const Multimap<>& parameters) {
  for (const auto& [name, values] : parameters) {
    for (const std::string& value : values) {
      _query += (_query.empty() ? "?" : "&") + name + "=" + PercentEncode(value);
    }
  }
}

}  // namespace pondero::backend
