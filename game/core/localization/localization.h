#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/list.h"
#include "game/core/localization/string_table.h"

namespace pondero {

// A language of the game, as content/text/locales.yaml lists it.
struct Locale {
  std::string code;
  std::string name;      // In the language itself.
  std::string fallback;  // The code of the language whose texts stand in for missing ones.

  bool operator==(const Locale&) const = default;
};

namespace TableNames {
inline constexpr std::string_view MAIN_LEVELS_STRING_TABLE = "MainLevelsStringTable";
inline constexpr std::string_view DAILY_LEVELS_STRING_TABLE = "DailyLevelsStringTable";
inline constexpr std::string_view GENERAL_STRING_TABLE = "GeneralStringTable";
inline constexpr std::string_view IAP_OFFERS_STRING_TABLE = "IAPOffersStringTable";
inline constexpr std::string_view kAll[] = {GENERAL_STRING_TABLE, IAP_OFFERS_STRING_TABLE,
                                            MAIN_LEVELS_STRING_TABLE, DAILY_LEVELS_STRING_TABLE};
}  // namespace TableNames

// The languages and their texts. A table is read on first use; a malformed file is logged and the
// other files still load. The player's choice of language is LocalizationHelper's business.
class Localization {
 public:
  // Reads the list of languages and selects the system's, or else the first. Any other call does
  // this by itself; `root` holds content/text and levels, and is the asset folder by default.
  static void Initialize(const std::filesystem::path& root = {});

  static const List<Locale>& AvailableLocales();
  static const Locale* FindLocale(std::string_view code);
  static const Locale& SelectedLocale();
  static void SelectLocale(const Locale& locale);
  static IsolatedEvent<>& OnLanguageChanged();

  // Stays at one address for the whole run. The selected language when no code is given.
  static const StringTable& Table(std::string_view name, std::string_view localeCode = {});

  // From whichever table has the key, in the given or selected language, else in its fallback.
  // Empty when there is none.
  static std::string Find(std::string_view key, std::string_view localeCode = {});
  // The same with {0}, {1}... filled in; a text written by plural form takes the form of the
  // count in {0}. A missing text is logged, and shows as its key.
  static std::string Format(std::string_view key, const std::vector<std::string>& arguments,
                            std::string_view localeCode = {});
};

// Replaces {0}, {1}... in one pass, so that what an argument holds is never read as a placeholder.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments);

// Localized("home.level", 12) is "Level 12".
template <class... Args>
std::string Localized(std::string_view key, const Args&... args) {
  return Localization::Format(key, {fmt::to_string(args)...});
}

}  // namespace pondero
