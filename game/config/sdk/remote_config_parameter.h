#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/json_fields.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"
#include "platform/remote_config.h"

namespace pondero {
namespace remote_detail {
platform::RemoteValue ActiveValue(std::string_view key);
void LogUnreadable(std::string_view key, const Error& error);
}  // namespace remote_detail

// A default in the form in which the suite takes it: a record travels as JSON text.
template <class T>
Json ConvertToFirebaseDefaultValue(const T& value) {
  const Json json = ToJson(value, {.omitNulls = true});
  return json.IsObject() || json.IsArray() ? Json(json.Dump()) : json;
}

// A remote setting: a key, and a default that stands in for a value that is missing, empty or
// unreadable. T is a number, bool, enum, std::string or a JSON record. Nothing is cached.
template <class T>
class RemoteConfigParameter {
 public:
  // A view for texts, so that whole tables of parameters can be constants.
  using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

  struct Entry {
    std::string_view key;
    Default defaultValue{};
    bool useDefault = false;
  };

  constexpr explicit RemoteConfigParameter(std::string_view key, Default defaultValue = {},
                                           bool useDefault = false)
      : _entry{key, std::move(defaultValue), useDefault} {}
  // The game counts as Android everywhere.
  constexpr RemoteConfigParameter(Entry android, const Entry& /*ios*/)
      : _entry(std::move(android)) {}

  std::string_view Key() const { return _entry.key; }
  T DefaultValue() const { return T(_entry.defaultValue); }
  Json FirebaseDefaultValue() const { return ConvertToFirebaseDefaultValue(DefaultValue()); }

  T Value() const {
    if (_entry.useDefault) return DefaultValue();
    try {
      platform::RemoteValue value = remote_detail::ActiveValue(Key());
      if (!value.text.empty()) return Convert(std::move(value));
    } catch (const Error& error) {
      remote_detail::LogUnreadable(Key(), error);
    }
    return DefaultValue();
  }

  operator T() const { return Value(); }

  // The current value as text: "True" or "False", digits, the text itself, and a record as JSON.
  std::string ToString() const {
    const T value = Value();
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else {
      return ToJson(value).Dump();
    }
  }

 private:
  T Convert(platform::RemoteValue value) const {
    if constexpr (std::is_same_v<T, bool>) {
      return value.AsBool();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return FromJson<T>(value.AsLong());  // Checks the range.
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(value.AsDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
      return std::move(value.text);
    } else {
      if (IsBlank(value.text)) return DefaultValue();
      return ParseJson<std::optional<T>>(value.text).value_or(DefaultValue());
    }
  }

  Entry _entry;
};

}  // namespace pondero
