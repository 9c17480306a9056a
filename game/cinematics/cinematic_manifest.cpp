/*
 * Turns manifest text into a map from level id to that level's video names. A document without a
 * usable list gives no map, and an entry that is no object or has no id is passed over while its
 * neighbours still load. A member of the wrong type is stricter: it throws, which ends the whole
 * parse.
 */
#include "game/cinematics/cinematic_manifest.h"

#include "engine/base/json.h"
#include "engine/base/log.h"

namespace pondero {
namespace {

// Absent and JSON null both give none. An empty string is returned as it is, and HasIntro and
// HasOutro later count it as no video.
std::optional<std::string> TextMember(const Json& entry, std::string_view name) {
  const Json* value = entry.FindIgnoringCase(name);
  if (!value || value->IsNull()) return std::nullopt;
  if (!value->IsString()) throw JsonError(std::string(name) + ": expected a string");
  return value->AsString();
}

}  // namespace

std::optional<std::map<std::string, LevelCinematicInfo>> CinematicManifest::DeserializeToDictionary(
    std::string_view json) {
  const Json document = Json::Parse(json);
  const Json* list = document.IsObject() ? document.FindIgnoringCase("cinematics") : nullptr;
  if (!list || !list->IsArray()) return std::nullopt;
  if (list->Size() > kMaxEntries) {
    Log::Error("[LevelCinematicService] The manifest lists {} cinematics, more than {}.",
               list->Size(), kMaxEntries);
    return std::nullopt;
  }
  std::map<std::string, LevelCinematicInfo> manifest;
  for (const Json& entry : list->Items()) {
    if (!entry.IsObject()) continue;
    const std::optional<std::string> levelId = TextMember(entry, "levelId");
    if (!levelId || levelId->empty()) continue;
    // try_emplace leaves an id that is already present untouched, but its arguments are built
    // first, so a wrongly typed intro in a repeated entry still throws.
    manifest.try_emplace(*levelId, LevelCinematicInfo{*levelId, TextMember(entry, "intro"),
                                                      TextMember(entry, "outro")});
  }
  return manifest;
}

}  // namespace pondero
