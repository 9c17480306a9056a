#include "game/backend/wire/record.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/backend/wire/codec.h"

namespace pondero::backend {
namespace {

using Kind = WireType::Kind;

// Takes the next member's name off a field list: `token` of `Secret(Named(token, "t")), ...`.
std::string_view TakeName(std::string_view& list) {
  size_t end = 0;
  for (int depth = 0; end < list.size() && (depth > 0 || list[end] != ','); ++end) {
    depth += (list[end] == '(') - (list[end] == ')');
  }
  std::string_view entry = list.substr(0, end);
  list.remove_prefix(std::min(end + 1, list.size()));
  entry.remove_prefix(entry.rfind('(') + 1);
  return Trim(entry.substr(0, entry.find_first_of(",)")));
}

}  // namespace

WireField Optional(WireField field) {
  field.optional = true;
  return field;
}

WireField Secret(WireField field) {
  field.secret = true;
  return field;
}

WireField Named(WireField field, std::string_view wireName) {
  field.wireName = wireName;
  return field;
}

RecordView::RecordView(std::string_view name, RecordStyle style, std::string_view fieldList,
                       std::initializer_list<WireField> members)
    : name(name), style(style), fields(members) {
  for (WireField& field : fields) {
    field.name = TakeName(fieldList);
    if (field.wireName.empty()) field.wireName = field.name;
    if (style != RecordStyle::Required) field.optional = true;
  }
}

std::string RecordView::ToString() const {
  std::string text = fmt::format("class {} {{\n", name);
  for (const WireField& field : fields) {
    text += fmt::format("  {}{}: {}\n", ToUpper(field.name.substr(0, 1)), field.name.substr(1),
                        field.secret && field.Held() ? "***" : DisplayText(field));
  }
  return text + "}\n";
}

std::string RecordView::ToJson() const { return WriteRecord(*this).DumpIndented(); }

void RecordView::CheckRequired() const {
  for (const WireField& field : fields) {
    if (field.optional || field.Held()) continue;
    throw ArgumentError(
        fmt::format("{} is a required property for {} and cannot be null", field.name, name));
  }
}

}  // namespace pondero::backend
