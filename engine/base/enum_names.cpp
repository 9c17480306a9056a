#include "engine/base/enum_names.h"

#include "engine/base/strings.h"

namespace engine {

EnumTable::EnumTable(std::string_view names, std::vector<int64_t> values)
    : _names(SplitNames(names)), _values(std::move(values)) {}

std::string EnumTable::Name(int64_t value) const {
  for (size_t i = 0; i < _values.size(); ++i) {
    if (_values[i] == value) return _names[i];
  }
  return std::to_string(value);
}

std::optional<int64_t> EnumTable::Value(std::string_view name) const {
  for (size_t i = 0; i < _names.size(); ++i) {
    if (EqualsIgnoreCase(_names[i], name)) return _values[i];
  }
  return {};
}

}  // namespace engine
