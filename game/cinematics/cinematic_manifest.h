#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level/level_seams.h"

namespace pondero {

// A level's videos, by file name.
struct LevelCinematicInfo {
  std::string LevelId;
  std::optional<std::string> Intro, Outro;

  bool HasIntro() const { return Intro && !Intro->empty(); }
  bool HasOutro() const { return Outro && !Outro->empty(); }
  bool HasAnyCinematic() const { return HasIntro() || HasOutro(); }
  const std::optional<std::string>& GetCinematicFileName(CinematicType type) const {
    return type == CinematicType::Intro ? Intro : Outro;
  }
  bool HasCinematic(CinematicType type) const {
    return type == CinematicType::Intro ? HasIntro() : HasOutro();
  }
};

// The manifest: {"cinematics": [{"levelId", "intro", "outro"}, ...]}, member names in any case.
struct CinematicManifest {
  // A manifest of more entries than this is refused whole.
  static constexpr size_t kMaxEntries = 1000;

  // None when the document has no list of cinematics. The first entry of an id holds; those
  // without an id are dropped. Throws JsonError for text that is not JSON.
  static std::optional<std::map<std::string, LevelCinematicInfo>> DeserializeToDictionary(
      std::string_view json);
};

}  // namespace pondero
