/*
 * Ties the player's saved language code to the language selected in Localization, and reads level
 * texts by keys built from a level's ID. ChangeLanguage sets the reading direction, saves the code
 * and then selects the locale, in that order. The text getters parse the ID, choose the main or
 * daily table by its type and ask for one key. Only the question falls back on another language;
 * hints, mistakes and end texts come from the selected one alone.
 */
#include "game/core/localization/localization_helper.h"

#include <map>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "engine/ui/mirrored.h"
#include "game/core/localization/font_map.h"
#include "platform/device.h"

namespace pondero {
namespace {

// A language without font information counts as read from the left.
bool ReadsRightToLeft(const Locale& locale) {
  const auto info =
      TextMeshProFontMapInfoAsset::Load("content/text/fonts.yaml").GetFontInfoAsset(locale);
  return info && info->rightToLeft;
}

struct Cache {
  // Unset until first asked for, then kept in step with the settings by SetSavedLanguageCode.
  std::optional<std::string> savedLanguageCode;
  std::map<std::pair<LevelType, std::string>, int> maxLevelIDNo;
};

}  // namespace

std::string_view LocalizationHelper::Tables::GetLevelTableReference(LevelType levelType) {
  switch (levelType) {
    case LevelType::Main:
      return TableNames::MAIN_LEVELS_STRING_TABLE;
    case LevelType::Daily:
      return TableNames::DAILY_LEVELS_STRING_TABLE;
  }
  // The switch has no default, so a compiler can warn when a new LevelType is not handled; a value
  // outside the enum ends up here.
  throw OutOfRangeError(fmt::format("levelType is out of range: {}", levelType));
}

const StringTable& LocalizationHelper::Tables::GetLevelTable(LevelType levelType) {
  return GetTable(GetLevelTableReference(levelType));
}

const std::string& LocalizationHelper::SavedLanguageCode() {
  auto& code = Global<Cache>().savedLanguageCode;
  if (!code)
    code = Settings::GetString(SAVED_LANGUAGE_CODE_KEY, Seam<platform::IDevice>().SystemLanguage());
  return *code;
}

void LocalizationHelper::SetSavedLanguageCode(std::string code) {
  Settings::SetString(SAVED_LANGUAGE_CODE_KEY, code);
  Settings::Flush();
  Global<Cache>().savedLanguageCode = std::move(code);
}

void LocalizationHelper::ChangeLanguage(std::string_view languageCode) {
  if (languageCode.empty()) return ChangeLanguage(Localization::SelectedLocale());
  if (const Locale* locale = Localization::FindLocale(languageCode)) {
    ChangeLanguage(*locale);
  } else {
    Log::Error("Locale not found for language code: {}", languageCode);
  }
}

void LocalizationHelper::ChangeLanguage(const Locale& locale) {
  // Done before the early return, so that the direction is set even when the language is already
  // selected, as with an empty code.
  engine::ReadingDirection::Set(ReadsRightToLeft(locale));
  if (Localization::SelectedLocale() == locale) return;
  // First, because those who hear of the change ask which way the language runs.
  SetSavedLanguageCode(locale.code);
  Localization::SelectLocale(locale);
  Log::Info("Selected locale and culture: {} ({})", locale.name, locale.code);
}

// The ID is taken by value because a coroutine keeps its own copy of such a parameter, whereas a
// view could dangle after a suspension.
Task<std::string> LocalizationHelper::GetLocalizedQuestionAsync(std::string levelID, int stageNo) {
  const LevelInfo level = LevelInfo::Parse(levelID);
  const std::string key = LevelTextKeys::Question(level.IDNo, stageNo);
  const std::string_view table = Tables::GetLevelTableReference(level.Type);
  // With no fallback the second code is empty, which Table takes as the selected language: the
  // same table is asked again and the result is unchanged.
  for (const Locale& locale = Localization::SelectedLocale();
       const std::string& code : {locale.code, locale.fallback}) {
    std::string question = Localization::Table(table, code).Text(key);
    if (!question.empty()) co_return question;
  }
  Log::Exception(ArgumentError(fmt::format("Stage {} of {} has no question.", stageNo, levelID)));
  co_return key;
}

List<std::string> LocalizationHelper::GetLocalizedHintList(std::string_view levelID, int stageNo) {
  const LevelInfo level = LevelInfo::Parse(levelID);
  const StringTable& table = Tables::GetLevelTable(level.Type);
  List<std::string> hints;
  for (;;) {
    // Hints are numbered from 1 and end at the first number without a text: with hint_12_1_1 and
    // hint_12_1_2 written, the search for hint_12_1_3 ends a list of two.
    std::string hint = table.Text(LevelTextKeys::Hint(level.IDNo, stageNo, hints.Count() + 1));
    if (hint.empty()) return hints;
    hints.push_back(std::move(hint));
  }
}

std::string LocalizationHelper::GetLocalizedMistakeText(std::string_view levelID, int stageNo,
                                                        int mistakeNo) {
  const LevelInfo level = LevelInfo::Parse(levelID);
  return Tables::GetLevelTable(level.Type)
      .Text(LevelTextKeys::Mistake(level.IDNo, stageNo, mistakeNo));
}

std::string LocalizationHelper::GetLocalizedEndText(std::string_view levelID) {
  const LevelInfo level = LevelInfo::Parse(levelID);
  return Tables::GetLevelTable(level.Type).Text(LevelTextKeys::End(level.IDNo));
}

// The question of stage 1 stands for the whole level.
bool LocalizationHelper::HasQuestionText(const StringTable& table, int levelIDNo) {
  return table.HasText(LevelTextKeys::Question(levelIDNo, 1));
}

int LocalizationHelper::GetMaxQuestionLevelIDNo(LevelType levelType) {
  const StringTable& table = Tables::GetLevelTable(levelType);
  const auto [entry, isNew] =
      Global<Cache>().maxLevelIDNo.try_emplace({levelType, SavedLanguageCode()}, 0);
  int& last = entry->second;
  // Counted once for each level type and saved language. `last` refers into the cache, so counting
  // fills the entry: with questions for levels 1, 2 and 4 it stops at 2, and with none for level 1
  // it stays 0.
  if (isNew) {
    while (HasQuestionText(table, last + 1)) ++last;
    Log::Info("--> MaxLevelIDNo for {} : {}", SavedLanguageCode(), last);
  }
  return last;
}

}  // namespace pondero
