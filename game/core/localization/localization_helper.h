#pragma once

#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "game/core/localization/culture.h"
#include "game/core/localization/localization.h"
#include "game/core/services/level_identity.h"

namespace pondero {

// The player's choice of language, and the texts of the levels in it.
class LocalizationHelper {
 public:
  static constexpr std::string_view SAVED_LANGUAGE_CODE_KEY = "tarvo.pondero.languageCode";

  // The tables of the selected language.
  struct Tables {
    static std::string_view GetLevelTableReference(LevelType levelType);
    static const StringTable& GetLevelTable(LevelType levelType);
    static const StringTable& GetTable(std::string_view name) { return Localization::Table(name); }
  };

  // The system's language until the player has chosen one, even if the game does not speak it.
  static const std::string& SavedLanguageCode();
  static void SetSavedLanguageCode(std::string code);
  static bool IsCurrentLanguageRTL() { return SavedLanguageCode() == "ar"; }
  static bool IsCurrentLanguageEnglish() { return SavedLanguageCode() == "en"; }
  static Culture CurrentCulture() { return Culture(Localization::SelectedLocale().code); }

  static void ChangeLanguage(std::string_view languageCode);
  static void ChangeLanguage(const Locale& locale);

  static Task<std::string> GetLocalizedQuestionAsync(std::string levelID, int stageNo);
  static List<std::string> GetLocalizedHintList(std::string_view levelID, int stageNo);
  // These two are empty when the level has no such text.
  static std::string GetLocalizedMistakeText(std::string_view levelID, int stageNo, int mistakeNo);
  static std::string GetLocalizedEndText(std::string_view levelID);

  static bool HasQuestionText(const StringTable& table, int levelIDNo);
  // The last level before the first that has no question.
  static int GetMaxQuestionLevelIDNo(LevelType levelType);
};

}  // namespace pondero
