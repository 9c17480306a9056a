#include "game/backend/wire/wire_enum.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

WireEnum::WireEnum(std::string_view members, std::initializer_list<std::string_view> wireTexts) {
  int next = 0;
  for (const std::string& declaration : Split(members.substr(1, members.size() - 2), ',')) {
    const std::vector<std::string> sides = Split(declaration, '=');
    if (sides.size() > 1) {
      // Only plain numbers are read; anything else would give members the wrong values.
      const std::optional<int> value = ParseInt(sides[1]);
      if (!value)
        throw FormatError(fmt::format("Cannot read the value of '{}'", Trim(declaration)));
      next = *value;
    }
    const std::string name(Trim(sides[0]));
    Member member{next++, name, name};
    for (const std::string_view text : wireTexts) {
      if (ReplaceAll(text, "_", "") == name) member.wireText = text;
    }
    _members.push_back(std::move(member));
  }
}

std::string WireEnum::Name(int value) const {
  const auto found = std::ranges::find(_members, value, &Member::value);
  return found == _members.end() ? std::to_string(value) : found->name;
}

std::optional<std::string> WireEnum::WireText(int value) const {
  const auto found = std::ranges::find(_members, value, &Member::value);
  return found == _members.end() ? std::nullopt : std::optional(found->wireText);
}

std::optional<int> WireEnum::Parse(std::string_view text) const {
  // No two members differ in case alone, so one pass finds what an exact pass would.
  for (const Member& member : _members) {
    if (EqualsIgnoreCase(text, member.wireText) || EqualsIgnoreCase(text, member.name)) {
      return member.value;
    }
  }
  return ParseInt(text);
}

std::optional<int> WireEnum::ParseName(std::string_view name) const {
  const auto found = std::ranges::find(_members, name, &Member::name);
  return found == _members.end() ? std::nullopt : std::optional(found->value);
}

}  // namespace pondero::backend
