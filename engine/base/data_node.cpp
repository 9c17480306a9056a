/*
 * Gives typed, read-only access to a tree of content, where a conversion either succeeds or throws
 * a ContentError with file and line. A node shares a constant value, so copies are cheap and see
 * the same data. The accessors read through Get(), so a node without a value can be asked like any
 * other. Looking up an absent key does not fail; it gives a missing node, which fails once a
 * conversion needs its value.
 */
#include "engine/base/data_node.h"

#include <fmt/format.h>

#include <limits>

#include "engine/base/data_node_value.h"
#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace engine {

DataNode::DataNode(Value value) : _value(std::make_shared<const Value>(std::move(value))) {}

// This and the next two take file and line from `where`, so a node made in code still reports a
// place in the content.
DataNode DataNode::Scalar(std::string text, const DataNode& where) {
  return DataNode({Value::Kind::Scalar, where.Get().file, where.Line(), std::move(text)});
}

DataNode DataNode::Sequence(std::vector<DataNode> items, const DataNode& where) {
  return DataNode({Value::Kind::Sequence, where.Get().file, where.Line(), {}, std::move(items)});
}

DataNode DataNode::Mapping(std::vector<Entry> entries, const DataNode& where) {
  return DataNode(
      {Value::Kind::Mapping, where.Get().file, where.Line(), {}, {}, std::move(entries)});
}

const DataNode::Value& DataNode::Get() const {
  static const Value kNothing;
  return _value ? *_value : kNothing;
}

bool DataNode::Exists() const { return Get().kind != Value::Kind::Missing; }
// Rests on the order of the kinds: whatever is declared before Null counts as null too, so
// reordering them changes the answer.
bool DataNode::IsNull() const { return Get().kind <= Value::Kind::Null; }
bool DataNode::IsScalar() const { return Get().kind == Value::Kind::Scalar; }
bool DataNode::IsSequence() const { return Get().kind == Value::Kind::Sequence; }
bool DataNode::IsMapping() const { return Get().kind == Value::Kind::Mapping; }

// Null counts as an empty list, so callers can loop without a test. The reference lasts only while
// some node still shares the value.
const std::vector<DataNode>& DataNode::Items() const {
  static const std::vector<DataNode> kNone;
  if (IsNull()) return kNone;
  if (!IsSequence()) FailExpecting("a list");
  return Get().items;
}

const std::vector<DataNode::Entry>& DataNode::Entries() const {
  static const std::vector<Entry> kNone;
  if (IsNull()) return kNone;
  if (!IsMapping()) FailExpecting("keys with values");
  return Get().entries;
}

DataNode DataNode::operator[](std::string_view key) const {
  for (const Entry& entry : Entries()) {
    if (entry.key == key) return entry.value;
  }
  // The key is kept as the text, where FailExpecting finds it: node["clip"].AsString() then says
  // "'clip' is missing: expected a text".
  return DataNode({Value::Kind::Missing, Get().file, Line(), std::string(key)});
}

void DataNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : Entries()) {
    if (std::ranges::find(keys, key) == keys.end()) {
      value.Fail(fmt::format("unknown key '{}' (known: {})", key, fmt::join(keys, ", ")));
    }
  }
}

const std::string& DataNode::AsString() const {
  if (!IsScalar()) FailExpecting("a text");
  return Get().text;
}

bool DataNode::AsBool() const {
  // Only these exact lower-case words count; "yes" or "True" fails.
  if (!IsScalar() || (Get().text != "true" && Get().text != "false"))
    FailExpecting("true or false");
  return Get().text == "true";
}

int DataNode::AsInt() const {
  const auto value = IsScalar() ? ParseInt(Get().text) : std::nullopt;
  if (!value) FailExpecting("a whole number");
  // FailExpecting always throws, so there is a value here.
  return *value;
}

double DataNode::AsDouble() const {
  const auto value = IsScalar() ? ParseDouble(Get().text) : std::nullopt;
  if (!value) FailExpecting("a number");
  return *value;
}

float DataNode::AsFloat() const {
  const double value = AsDouble();
  // Checked before the cast, since converting a double outside float's range is undefined: 1e39
  // fails here.
  if (std::abs(value) > std::numeric_limits<float>::max()) FailExpecting("a smaller number");
  return static_cast<float>(value);
}

Vec2 DataNode::AsVec2() const {
  // AsVec3 would accept a third number, so it is refused first; a lone number is still allowed.
  if (Get().items.size() > 2) FailExpecting("[x, y]");
  return AsVec3();
}

Vec3 DataNode::AsVec3() const {
  if (IsScalar()) return Vec3::All(AsFloat());
  const auto& items = Get().items;
  // Nodes that are no list have no items, so this refuses them as well. With two numbers, z is 0.
  if (items.size() != 2 && items.size() != 3) FailExpecting("[x, y]");
  return {items[0].AsFloat(), items[1].AsFloat(), items.size() == 3 ? items[2].AsFloat() : 0};
}

Color DataNode::AsColor() const {
  // A list is taken as channels from 0 to 1, not clamped, with alpha 1 if there is no fourth. In
  // YAML an unquoted # starts a comment, hence the advice about quotes below.
  const auto& items = Get().items;
  if (items.size() == 3 || items.size() == 4) {
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(),
            items.size() == 4 ? items[3].AsFloat() : 1};
  }
  const auto color = IsScalar() ? Color::Parse(Get().text) : std::nullopt;
  if (!color) FailExpecting("a colour (a palette name, '#rrggbb' in quotes, or [r, g, b, a])");
  return *color;
}

const std::string& DataNode::File() const {
  static const std::string kNowhere;
  return Get().file ? *Get().file : kNowhere;
}

std::filesystem::path DataNode::Folder() const {
  return std::filesystem::path(File()).parent_path();
}

int DataNode::Line() const { return Get().line; }

void DataNode::Fail(std::string_view message) const { throw ContentError(File(), Line(), message); }

void DataNode::FailExpecting(std::string_view kind) const {
  // Missing comes first because its text is the key that was looked up, while a scalar's text is
  // the value itself. Lists and mappings have no text to quote.
  if (!Exists()) Fail(fmt::format("'{}' is missing: expected {}", Get().text, kind));
  if (IsScalar()) Fail(fmt::format("expected {}, not '{}'", kind, Get().text));
  Fail(fmt::format("expected {}", kind));
}

}  // namespace engine
