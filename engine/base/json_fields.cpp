/*
 * Moves a struct's fields to and from a JSON object, guided by one text with all the field names
 * and a list of fields in the same order. ReadFields and WriteFields both take a name off that
 * text for each field, so the two must stay in step. The ReadScalar methods convert single values,
 * more loosely unless the reader is strict. A JsonError on its way out gains the path to the value
 * that caused it.
 */
#include "engine/base/json_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

// Takes the first entry off a field list's text. Commas inside JsonName(...) do not count.
std::string_view TakeEntry(std::string_view& list) {
  size_t end = 0;
  bool quoted = false;
  for (int depth = 0; end < list.size() && (quoted || depth > 0 || list[end] != ','); ++end) {
    // A bracket or comma between quotes is plain text, so JsonName("a,b)") stays in one entry.
    if (list[end] == '"') quoted = !quoted;
    if (!quoted) depth += (list[end] == '(') - (list[end] == ')');
  }
  std::string_view entry = list.substr(0, end);
  // The comma goes too, but the last entry has none, hence the limit.
  list.remove_prefix(std::min(end + 1, list.size()));
  entry.remove_prefix(entry.find_first_not_of(' '));
  return entry;
}

// "_maxCount" becomes "MaxCount" in Pascal, "max_count" in Snake and stays whole when AsDeclared.
// Each capital counts by itself, so "userID" in Snake is "user_i_d".
std::string Spell(std::string_view member, JsonNaming naming) {
  if (naming == JsonNaming::AsDeclared) return std::string(member);
  if (member.starts_with('_')) member.remove_prefix(1);
  std::string name;
  for (char c : member) {
    if (naming == JsonNaming::Pascal && name.empty()) {
      name += static_cast<char>(std::toupper(c));
    } else if (naming == JsonNaming::Snake && std::isupper(c)) {
      if (!name.empty()) name += '_';
      name += static_cast<char>(std::tolower(c));
    } else {
      name += c;
    }
  }
  return name;
}

std::string TakeName(std::string_view& list, const detail::JsonField& field, JsonNaming naming) {
  // Taken even when a declared name replaces it; otherwise the next field would get this one's
  // name.
  const std::string_view member = TakeEntry(list);
  return field.declaredName.empty() ? Spell(member, naming) : std::string(field.declaredName);
}

// Compares exactly, though ReadFields looks names up without regard to case: a strict reader that
// knows "id" refuses "Id".
void RefuseUnknownMembers(const Json& object, const std::vector<std::string>& known) {
  for (const JsonMember& member : object.Members()) {
    if (std::ranges::find(known, member.name) != known.end()) continue;
    throw JsonError(
        fmt::format("unknown key {} (known: {})", Json(member.name).Dump(), fmt::join(known, " ")));
  }
}

template <class T>
T Parsed(const std::optional<T>& value, std::string_view expected, const Json& json) {
  // The caller has already tried to parse the text, whatever its kind, so a number whose text
  // happens to parse is still refused here.
  if (!json.IsString() || !value) {
    throw JsonError(fmt::format("expected {}, found {}", expected, json.KindName()));
  }
  return *value;
}

}  // namespace

void JsonReader::Require(bool holds, std::string_view expected, const Json& found) {
  if (!holds) throw JsonError(fmt::format("expected {}, found {}", expected, found.KindName()));
}

void JsonReader::ReadFields(const StructVisitor& source, JsonNaming naming, std::string_view names,
                            std::initializer_list<detail::JsonField> fields) {
  Require(source.json.IsObject(), "an object", source.json);
  std::vector<std::string> known;
  for (const detail::JsonField& field : fields) known.push_back(TakeName(names, field, naming));

  // Comes before the first field is read, so that an unknown key leaves the struct untouched.
  if (_strict) RefuseUnknownMembers(source.json, known);

  const detail::JsonField* field = fields.begin();
  for (const std::string& name : known) {
    const Json* value = source.json.FindIgnoringCase(name);
    // A field without a value keeps what it held before, which is how defaults survive. An
    // explicit null does the same only if the source says so; otherwise the field's own reader
    // gets it.
    if (value && !(value->IsNull() && source.nullMeansAbsent)) {
      Within(name, [&] { field->read(*this, *value, field->value); });
    }
    ++field;
  }
}

// Builds the path from the inside out, one name a level. An error in x, within item 2 of points,
// becomes "x: expected...", then "[2].x: expected...", then "points[2].x: expected...". The flag
// tells the first step, which needs a colon, from the later ones.
void JsonReader::RethrowWithin(std::string_view name, const JsonError& error) {
  const std::string_view rest = error.what();
  const char* joint = !_errorHasPath ? ": " : rest.starts_with('[') ? "" : ".";
  _errorHasPath = true;
  throw JsonError(fmt::format("{:.80}{}{}", name, joint, rest));
}

void JsonReader::RethrowWithin(size_t index, const JsonError& error) {
  RethrowWithin(fmt::format("[{}]", index), error);
}

// A name that is not in the table gives an empty result when not strict, and the caller decides
// what that means.
std::optional<int64_t> JsonReader::ReadEnumName(const Json& json, const EnumTable& table) const {
  const std::optional<int64_t> value = table.Value(json.Text());
  if (!value && _strict) {
    throw JsonError(fmt::format("expected one of {}", fmt::join(table.Names(), ", ")));
  }
  return value;
}

Json JsonReader::AsNumber(const Json& json) const {
  // " 12 " is read as 12; Number throws for a text that is no JSON number.
  if (json.IsString() && !_strict) return Json::Number(Trim(json.Text()));
  Require(json.IsNumber(), "a number", json);
  return json;
}

void JsonReader::ReadScalar(const Json& json, bool& value) const {
  if (!_strict && json.IsNumber()) {
    value = json.AsDouble() != 0;
  } else if (!_strict && json.IsString()) {
    value = EqualsIgnoreCase(Trim(json.Text()), "true");
    // "TRUE" and " false " pass, while "yes" throws.
    Require(value || EqualsIgnoreCase(Trim(json.Text()), "false"), "true or false", json);
  } else {
    value = json.AsBool();
  }
}

void JsonReader::ReadScalar(const Json& json, float& value) const {
  value = AsNumber(json).AsFloat();
}

void JsonReader::ReadScalar(const Json& json, double& value) const {
  value = AsNumber(json).AsDouble();
}

void JsonReader::ReadScalar(const Json& json, std::string& value) const {
  // When not strict, a number gives its exact text, so 1.50 stays "1.50", and null gives an empty
  // string. A list or an object goes to AsString, which throws.
  value = _strict || json.IsArray() || json.IsObject() ? json.AsString() : json.Text();
}

void JsonReader::ReadScalar(const Json& json, DateTime& value) const {
  value = Parsed(DateTime::TryParse(json.Text()), "a date", json);
}

void JsonReader::ReadScalar(const Json& json, TimeSpan& value) const {
  value = Parsed(TimeSpan::TryParse(json.Text()), "a time span", json);
}

void JsonReader::ReadScalar(const Json& json, Guid& value) const {
  value = Parsed(Guid::Parse(json.Text()), "a GUID", json);
}

Json JsonWriter::WriteFields(JsonNaming naming, std::string_view names,
                             std::initializer_list<detail::JsonField> fields) const {
  Json object = Json::Object();
  for (const detail::JsonField& field : fields) {
    // Taken before the null test, so that an omitted field still uses up its name.
    const std::string name = TakeName(names, field, naming);
    Json value = field.write(*this, field.value);
    if (!value.IsNull() || !_options.omitNulls) object.Set(name, std::move(value));
  }
  return object;
}

Json JsonWriter::WriteScalar(const DateTime& value) { return value.ToIso(); }
Json JsonWriter::WriteScalar(const TimeSpan& value) { return value.ToString(); }
Json JsonWriter::WriteScalar(const Guid& value) { return value.ToString(); }

}  // namespace engine
