#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/data_node.h"
#include "game/libs/prelude.h"

namespace pondero {

// The texts of one table in one language, by key. Each remembers where it was written.
class StringTable {
 public:
  using Entries = std::map<std::string, DataNode, std::less<>>;

  // Both throw a ContentError for a malformed file or a key that the table has already.
  // A file of `key: text` lines.
  void AddTexts(const DataNode& file);
  // A level's file, written by stage: see docs/texts.md.
  void AddLevelTexts(const DataNode& file, int levelIDNo);

  // Empty when there is no such entry. A text written by plural form gives the form named
  // ("one", "few"...), or else its "other".
  std::string Text(std::string_view key, std::string_view pluralForm = "other") const;
  bool HasText(std::string_view key) const { return !Text(key).empty(); }
  const Entries& All() const { return _entries; }

 private:
  void Add(std::string key, const DataNode& text);
  void AddStageTexts(const DataNode& stage, int levelIDNo, int stageNo);

  Entries _entries;
};

// The keys of a level's texts.
namespace LevelTextKeys {
inline constexpr std::string_view QUESTION_PREFIX = "question_";
inline constexpr std::string_view MISTAKE_PREFIX = "mistake_";
inline constexpr std::string_view END_PREFIX = "end_";

std::string Question(int levelIDNo, int stageNo);
std::string Hint(int levelIDNo, int stageNo, int hintNo);
std::string Mistake(int levelIDNo, int stageNo, int mistakeNo);
std::string End(int levelIDNo);
// A text that the level shows in its own scene: "level12.door".
std::string Own(int levelIDNo, std::string_view name);
}  // namespace LevelTextKeys

}  // namespace pondero
