#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

// Reading and writing the cloud document's members. An absent or null member keeps its default;
// a member of the wrong kind makes the whole document unreadable (JsonError).
namespace pondero::progress_json {

void Read(const engine::Json& object, std::string_view name, int& into);
void Read(const engine::Json& object, std::string_view name, std::optional<std::string>& into);
// The member, when it is present and not null.
const engine::Json* Member(const engine::Json& object, std::string_view name);
void Write(engine::Json& object, std::string_view name, const std::optional<std::string>& text);

}  // namespace pondero::progress_json
