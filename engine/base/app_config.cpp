/*
 * Loads settings from JSON into the sections that modules have registered. All sections are read
 * twice, first only to check them and then to apply them, so a fault in the last one leaves the
 * first as it was. A section that the document leaves out is read from an empty object, which puts
 * it back to its defaults. JSON and file errors both leave here as ConfigError.
 */
#include "engine/base/app_config.h"

#include <fmt/format.h>

#include <map>

#include "engine/base/files.h"

namespace engine {
namespace {

// Filled before main() and constant from then on.
auto& Sections() {
  // Built on first use, so it is ready whichever source file's static objects register first.
  static std::map<std::string_view, detail::ConfigSectionReader> sections;
  return sections;
}

void ReadSections(const Json& document, bool apply) {
  const Json defaults = Json::Object();
  for (const auto& [name, read] : Sections()) {
    const Json* value = document.Find(name);
    JsonReader reader(JsonReader::Mode::Strict);
    reader.Within(name, [&] { read(value ? *value : defaults, reader, apply); });
  }
}

}  // namespace

bool detail::RegisterConfigSection(std::string_view name, ConfigSectionReader read) {
  if (!Sections().emplace(name, read).second) {
    throw ConfigError(fmt::format("two modules declare the section \"{}\"", name));
  }
  return true;
}

void LoadConfigText(std::string_view text, std::string_view source) {
  try {
    const Json document = Json::Parse(text);
    JsonReader::Require(document.IsObject(), "an object", document);
    for (const JsonMember& section : document.Members()) {
      // ReadSections looks up only the registered names, so without this check a misspelt section
      // would be ignored silently.
      if (Sections().contains(section.name)) continue;
      std::string known;
      for (const auto& [name, read] : Sections()) known += fmt::format(" {}", name);
      throw JsonError(
          fmt::format("unknown section {} (known:{})", Json(section.name).Dump(), known));
    }
    ReadSections(document, /*apply=*/false);
    ReadSections(document, /*apply=*/true);
  } catch (const JsonError& error) {
    throw ConfigError(fmt::format("{}: {}", source, error.what()));
  }
}

void LoadConfigFile(const std::filesystem::path& path) {
  // Far more than any settings file; a device or a pipe is refused as it is no regular file.
  constexpr size_t kMaxConfigBytes = 1 << 20;
  try {
    LoadConfigText(ReadFile(path, kMaxConfigBytes), path.string());
  } catch (const IoError& error) {
    throw ConfigError(error.what());
  }
}

}  // namespace engine
