#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/global.h"
#include "engine/base/json_fields.h"

// The settings of `--config FILE`: one JSON object with a section for each module. A module
// declares its section, defaults and all, and reads it; using it is what makes its name known.
//
//   struct AdsSettings {
//     static constexpr std::string_view kSection = "ads";
//     bool fill = true;
//     JSON_FIELDS(fill)
//     void Validate() const;  // Optional: throws JsonError for a value that makes no sense.
//   };
//   if (Config<AdsSettings>().fill) ...
namespace engine {

DECLARE_ERROR(ConfigError, Error);

// Check every section, then replace all settings, which last until ResetGlobals(). An unknown key
// or a value of the wrong type throws a one-line ConfigError and changes nothing.
void LoadConfigFile(const std::filesystem::path& path);
void LoadConfigText(std::string_view text, std::string_view source = "config");

namespace detail {

// Checks a section's value and, if asked to, puts it in force.
using ConfigSectionReader = void (*)(const Json& value, JsonReader& reader, bool apply);
bool RegisterConfigSection(std::string_view name, ConfigSectionReader read);

template <class T>
struct ConfigSection {
  static void Read(const Json& json, JsonReader& reader, bool apply) {
    T value{};
    reader.Read(json, value);
    if constexpr (requires { value.Validate(); }) value.Validate();
    if (apply) Global<ConfigSection>().value = std::move(value);
  }

  static inline const bool kRegistered = RegisterConfigSection(T::kSection, &Read);
  T value{};
};

}  // namespace detail

template <class T>
const T& Config() {
  static_cast<void>(detail::ConfigSection<T>::kRegistered);
  return Global<detail::ConfigSection<T>>().value;
}

}  // namespace engine
