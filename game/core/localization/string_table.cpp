/*
 * Turns YAML files into one flat map from key to text, and reads texts back by key and plural
 * form. Level files are nested by stage, so their parts are given flat keys by the LevelTextKeys
 * functions, which readers must use too in order to find them. Everything enters through Add,
 * which checks the shape of a text and refuses a key that is taken.
 */
#include "game/core/localization/string_table.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace pondero {
namespace {

constexpr std::string_view kStagePrefix = "stage";

void CheckPluralForms(const DataNode& text) {
  text.AllowKeys({"zero", "one", "two", "few", "many", "other"});
  // Text falls back on 'other' for a form that is not written, so it must be there.
  if (!text["other"]) text.Fail("a text written by plural form needs its 'other' form");
  for (const auto& [form, value] : text.Entries())
    if (!value.IsScalar()) value.Fail(fmt::format("the form '{}' needs a text", form));
}

std::optional<int> StageNumber(std::string_view key) {
  if (!key.starts_with(kStagePrefix)) return {};
  const auto number = ParseInt(key.substr(kStagePrefix.size()));
  // An empty optional compares less than any number, so "stage" and "stage0" both give nothing,
  // and AddLevelTexts then rejects them as unknown keys.
  return number > 0 ? number : std::nullopt;
}

}  // namespace

namespace LevelTextKeys {

std::string Question(int levelIDNo, int stageNo) {
  // Level 12, stage 2 gives "question_12_2".
  return fmt::format("{}{}_{}", QUESTION_PREFIX, levelIDNo, stageNo);
}
std::string Hint(int levelIDNo, int stageNo, int hintNo) {
  return fmt::format("hint_{}_{}_{}", levelIDNo, stageNo, hintNo);
}
std::string Mistake(int levelIDNo, int stageNo, int mistakeNo) {
  return fmt::format("{}{}_{}_{}", MISTAKE_PREFIX, levelIDNo, stageNo, mistakeNo);
}
std::string End(int levelIDNo) { return fmt::format("{}{}", END_PREFIX, levelIDNo); }
std::string Own(int levelIDNo, std::string_view name) {
  return fmt::format("level{}.{}", levelIDNo, name);
}

}  // namespace LevelTextKeys

// Texts are added one by one, so those above a faulty entry stay in the table when it throws.
void StringTable::AddTexts(const DataNode& file) {
  for (const auto& [key, text] : file.Entries()) Add(key, text);
}

void StringTable::AddLevelTexts(const DataNode& file, int levelIDNo) {
  for (const auto& [key, value] : file.Entries()) {
    if (const auto stageNo = StageNumber(key)) {
      AddStageTexts(value, levelIDNo, *stageNo);
    } else if (key == "end") {
      Add(LevelTextKeys::End(levelIDNo), value);
    } else if (key == "texts") {
      for (const auto& [name, text] : value.Entries())
        Add(LevelTextKeys::Own(levelIDNo, name), text);
    } else {
      value.Fail(fmt::format("unknown key '{}': expected stage1, stage2..., end or texts", key));
    }
  }
}

void StringTable::AddStageTexts(const DataNode& stage, int levelIDNo, int stageNo) {
  stage.AllowKeys({"question", "hints", "mistakes"});
  if (!stage["question"]) stage.Fail("the stage has no question");
  Add(LevelTextKeys::Question(levelIDNo, stageNo), stage["question"]);

  if (const DataNode hints = stage["hints"]) {
    // Numbers start at 1 and leave no gap, which GetLocalizedHintList relies on to find the end.
    int hintNo = 0;
    for (const DataNode& hint : hints.Items())
      Add(LevelTextKeys::Hint(levelIDNo, stageNo, ++hintNo), hint);
  }

  const DataNode mistakes = stage["mistakes"];
  if (mistakes.IsSequence()) {
    int mistakeNo = 0;
    for (const DataNode& text : mistakes.Items())
      Add(LevelTextKeys::Mistake(levelIDNo, stageNo, ++mistakeNo), text);
  } else if (mistakes) {
    // Mistakes may instead be keyed by number: a list of two gets 1 and 2, while a mapping with
    // the keys 2 and 5 keeps just those numbers.
    for (const auto& [key, text] : mistakes.Entries()) {
      const auto mistakeNo = ParseInt(key);
      if (!mistakeNo) text.Fail(fmt::format("'{}' is not the number of a mistake", key));
      Add(LevelTextKeys::Mistake(levelIDNo, stageNo, *mistakeNo), text);
    }
  }
}

void StringTable::Add(std::string key, const DataNode& text) {
  if (text.IsMapping())
    CheckPluralForms(text);
  else if (!text.IsScalar())
    text.Fail(fmt::format("'{}' needs a text; quote one that holds ': ' or begins with {{", key));
  const auto [entry, added] = _entries.emplace(std::move(key), text);
  if (!added) {
    // The first text stays. The message takes the key from the stored entry, because `key` may
    // have been moved from even though nothing was added.
    text.Fail(fmt::format("'{}' is already defined at {}:{}", entry->first, entry->second.File(),
                          entry->second.Line()));
  }
}

std::string StringTable::Text(std::string_view key, std::string_view pluralForm) const {
  const auto entry = _entries.find(key);
  if (entry == _entries.end()) return {};
  const DataNode& text = entry->second;
  if (!text.IsMapping()) return text.AsString();
  // Asked for "few", a text with only "one" and "other" gives its "other".
  const DataNode form = text[pluralForm];
  return (form ? form : text["other"]).AsString();
}

}  // namespace pondero
