/*
 * Turns the member lists that components and records describe into a table of names, addresses and
 * type operations, and runs loading, cloning, remapping and path lookup over it. The table holds
 * no values: its entries point into the described object, which must outlive it. Loading sorts the
 * file's nodes by field first and then reads in table order, so the order of keys in a file does
 * not matter.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"
#include "engine/scene/field_references.h"

namespace engine {
namespace {

std::string_view Bare(std::string_view name) {
  return name.starts_with('_') ? name.substr(1) : name;
}

// The last search of FieldsReferTo, for as long as it has not found its target.
struct Search {
  const void* wanted = nullptr;
};

}  // namespace

// The macros pass the members' own source text, so the n-th piece between commas names the n-th
// member: "_speed, target" gives "speed" and "target". Names are kept as views, so the text must
// live as long as the table, as a string literal does.
void Fields::AddAll(const char* names, std::initializer_list<Field> fields) {
  std::string_view rest = names;
  for (Field field : fields) {
    const size_t comma = std::min(rest.find(','), rest.size());
    field.name = Bare(Trim(rest.substr(0, comma)));
    // At the last name `comma` is already the whole length; removing one more character would be
    // undefined.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    _fields.push_back(field);
  }
}

const Fields::Field* Fields::Named(std::string_view name) const {
  if (name == kFirstField && !_fields.empty()) return &_fields.front();
  const auto found = std::ranges::find(_fields, Bare(name), &Field::name);
  return found == _fields.end() ? nullptr : &*found;
}

void Fields::Read(const DataNode& node, const Ref<Object>& object,
                  std::string_view reserved) const {
  std::vector<DataNode> values(_fields.size());
  if (node.IsMapping()) {
    for (const auto& [key, value] : node.Entries()) {
      if (const Field* field = Named(key)) {
        // `field` points into `_fields`, so the difference is its index. If "speed" and "_speed"
        // both occur, the later one wins.
        values[static_cast<size_t>(field - _fields.data())] = value;
      } else if (key != reserved) {
        std::vector<std::string_view> known;
        for (const Field& other : _fields) known.push_back(other.name);
        value.Fail(fmt::format("unknown field '{}' (known: {})", key, fmt::join(known, ", ")));
      }
    }
  } else if (!node.IsNull()) {
    // Fail has to throw here, since front() of an empty vector is undefined.
    if (_fields.empty()) node.Fail("there is no field to take this value");
    values.front() = node;
  }

  FieldContext context{object, {}, node};
  for (size_t i = 0; i < _fields.size(); ++i) {
    const Field& field = _fields[i];
    context.name = field.name;
    if (values[i].Exists()) {
      field.type->read(field.value, values[i], context);
    } else {
      // A type without a Default leaves the member as its constructor or initializer set it.
      field.type->readDefault(field.value, context);
    }
  }
}

void Fields::CopyFrom(const Fields& original) const {
  // Fields are paired by position, so both tables must describe the same class.
  for (size_t i = 0; i < _fields.size(); ++i) {
    _fields[i].type->copy(_fields[i].value, original._fields.at(i).value);
  }
}

void Fields::Remap(const CloneMap& copies) const {
  for (const Field& field : _fields) field.type->remap(field.value, copies);
}

Ref<Object> Fields::Find(std::string_view path) const {
  // For "pairs[0].left" the name is "pairs" and the list gets "[0].left"; for "pair.left" the dot
  // goes too and the record gets "left".
  const size_t end = std::min(path.find_first_of("[."), path.size());
  const Field* field = Named(path.substr(0, end));
  path.remove_prefix(end);
  if (path.starts_with('.')) path.remove_prefix(1);
  return field ? field->type->find(field->value, path) : Ref<Object>();
}

// Remapping asks CopyOf about every reference, and with no copies it changes none.
bool FieldsReferTo(Component& holder, const Owner& target) {
  Global<Search>().wanted = target.GetLife().Id();
  Fields::Of(holder).Remap({});
  // CopyOf clears `wanted` when it meets the target, so null means found. The exchange also ends a
  // search that found nothing.
  return std::exchange(Global<Search>().wanted, nullptr) == nullptr;
}

Owner* detail::CopyOf(const Life& original, const CloneMap& copies) {
  if (Search& search = Global<Search>(); search.wanted == original.Id()) search = {};
  const auto found = copies.find(original.Id());
  // Null tells the caller that the reference leads outside the copied subtree and stays as it is.
  return found == copies.end() ? nullptr : found->second;
}

int detail::TakeIndex(std::string_view& path) {
  const size_t close = path.find(']');
  if (!path.starts_with('[') || close == std::string_view::npos) return -1;
  const int index = ParseInt(path.substr(1, close - 1)).value_or(-1);
  path.remove_prefix(close + 1);
  if (path.starts_with('.')) path.remove_prefix(1);
  return index;
}

int64_t detail::ReadEnum(const DataNode& node, const EnumTable& table) {
  // "out-back" and "OutBack" are the same name.
  const auto value = table.Value(ReplaceAll(node.AsString(), "-", ""));
  if (!value)
    node.Fail(fmt::format("'{}' is none of {}", node.AsString(), Join(table.Names(), ", ")));
  return *value;
}

}  // namespace engine
