#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Gives an enumeration its names, for scene files, stored documents and log texts ("{}" prints the
// name). Write it after the enumeration, at namespace scope: ENUM_NAMES(Mode, Idle, Busy)
#define ENUM_NAMES(Enum, ...)                                                       \
  [[maybe_unused]] inline const ::engine::EnumTable& EnumTableOf(Enum) {            \
    using enum Enum;                                                                \
    static const auto table = ::engine::EnumTable::Make(#__VA_ARGS__, __VA_ARGS__); \
    return table;                                                                   \
  }

namespace engine {

class EnumTable {
 public:
  template <class... Enum>
  static EnumTable Make(std::string_view names, Enum... values) {
    return EnumTable(names, {static_cast<int64_t>(values)...});
  }

  // A value without a name reads as its number.
  std::string Name(int64_t value) const;
  // Ignores case.
  std::optional<int64_t> Value(std::string_view name) const;
  const std::vector<std::string>& Names() const { return _names; }
  const std::vector<int64_t>& Values() const { return _values; }

 private:
  EnumTable(std::string_view names, std::vector<int64_t> values);

  std::vector<std::string> _names;
  std::vector<int64_t> _values;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { EnumTableOf(T{}); };

template <NamedEnum Enum>
std::string EnumName(Enum value) {
  return EnumTableOf(value).Name(static_cast<int64_t>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const std::optional<int64_t> value = EnumTableOf(Enum{}).Value(name);
  return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <NamedEnum Enum>
std::vector<Enum> EnumValues() {
  std::vector<Enum> values;
  for (const int64_t value : EnumTableOf(Enum{}).Values())
    values.push_back(static_cast<Enum>(value));
  return values;
}

}  // namespace engine

template <engine::NamedEnum Enum>
struct fmt::formatter<Enum> : fmt::formatter<std::string_view> {
  auto format(Enum value, fmt::format_context& context) const {
    return fmt::formatter<std::string_view>::format(engine::EnumName(value), context);
  }
};
