/*
 * Reads and writes single members so that absent and null look the same to callers: reads leave
 * the target as it was, and an empty optional is not written, which keeps absence intact through a
 * round trip.
 */
#include "game/social/cloud/progress_json.h"

namespace pondero::progress_json {

using engine::Json;

const Json* Member(const Json& object, std::string_view name) {
  const Json* member = object.Find(name);
  return member && !member->IsNull() ? member : nullptr;
}

void Read(const Json& object, std::string_view name, int& into) {
  if (const Json* member = Member(object, name)) into = member->AsInt();
}

void Read(const Json& object, std::string_view name, std::optional<std::string>& into) {
  if (const Json* member = Member(object, name)) into = member->AsString();
}

void Write(Json& object, std::string_view name, const std::optional<std::string>& text) {
  if (text) object.Set(name, *text);
}

}  // namespace pondero::progress_json
