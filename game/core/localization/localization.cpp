/*
 * Keeps the list of languages, the selected one and the text tables read so far in one shared
 * State, and answers lookups from it. The list is read on the first call that needs it, a table
 * when it is first asked for. A lookup goes through the tables of one language, then those of its
 * fallback, and Format fills the arguments into what was found. Locales do not change once loaded,
 * so references to them outlive a change of language.
 */
#include "game/core/localization/localization.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/core/localization/culture.h"
#include "platform/device.h"

namespace pondero {
namespace fs = std::filesystem;
namespace {

using namespace TableNames;

constexpr std::string_view kOffersTopic = "iap_offers";

struct State {
  fs::path root;
  List<Locale> locales;
  // An index into locales; it stays 0, the first listed, unless the system's language is in the
  // list.
  int selected = 0;
  std::map<std::pair<std::string, std::string>, StringTable> tables;  // By name and language.
  IsolatedEvent<> onLanguageChanged;
};

State& Loaded() {
  if (Global<State>().locales.empty()) Localization::Initialize();
  return Global<State>();
}

// A directory is listed in no set order; sorting settles which of two files that define the same
// key is read first. An absent folder gives no entries, since the error goes to `absent`.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::error_code absent;
  std::vector<fs::path> entries(fs::directory_iterator(folder, absent), {});
  std::ranges::sort(entries);
  return entries;
}

void ReadTopics(StringTable& table, const fs::path& folder, const std::string& suffix,
                bool offers) {
  for (const fs::path& file : SortedEntries(folder)) {
    const std::string name = file.filename();
    // The equality splits one folder between two tables: for "en", home.en.yaml goes to the
    // general table and iap_offers.en.yaml to the offers.
    if (name.ends_with(suffix) && name.starts_with(kOffersTopic) == offers)
      Guarded([&] { table.AddTexts(LoadYaml(file)); });
  }
}

void ReadLevels(StringTable& table, const fs::path& folder, const std::string& suffix) {
  for (const fs::path& level : SortedEntries(folder)) {
    // levels/12/text.en.yaml holds the texts of level 12. A folder whose name is no number, such
    // as levels/daily, is passed over, which keeps the daily levels out of the main table.
    const auto levelIDNo = ParseInt(level.filename().string());
    const fs::path file = level / ("text" + suffix);
    if (levelIDNo && fs::exists(file))
      Guarded([&] { table.AddLevelTexts(LoadYaml(file), *levelIDNo); });
  }
}

StringTable ReadTable(const fs::path& root, std::string_view name, std::string_view code) {
  const std::string suffix = fmt::format(".{}.yaml", code);
  StringTable table;
  if (name == GENERAL_STRING_TABLE || name == IAP_OFFERS_STRING_TABLE) {
    ReadTopics(table, root / "content/text", suffix, name == IAP_OFFERS_STRING_TABLE);
  } else if (name == MAIN_LEVELS_STRING_TABLE) {
    ReadLevels(table, root / "levels", suffix);
  } else if (name == DAILY_LEVELS_STRING_TABLE) {
    ReadLevels(table, root / "levels/daily", suffix);
  } else {
    throw ArgumentError(fmt::format("There is no string table '{}'.", name));
  }
  return table;
}

// A count in {0}, written with or without group separators, picks the plural form of a text.
std::optional<int64_t> CountOf(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  std::string digits = arguments[0];
  // Only this copy loses its commas: "1,200" picks the form for 1200, while Format still shows
  // "1,200".
  std::erase(digits, ',');
  return ParseInt64(digits);
}

std::string FindInAnyTable(std::string_view key, std::string_view code,
                           std::optional<int64_t> count = {}) {
  // The form follows the language being searched, so a fallback text is picked by the plural rules
  // of its own language.
  const std::string form = count ? Culture(std::string(code)).PluralForm(*count) : "other";
  for (const std::string_view name : kAll) {
    std::string text = Localization::Table(name, code).Text(key, form);
    if (!text.empty()) return text;
  }
  return {};
}

std::string FindCounted(std::string_view key, std::string_view localeCode,
                        std::optional<int64_t> count) {
  const Locale* locale =
      localeCode.empty() ? &Localization::SelectedLocale() : Localization::FindLocale(localeCode);
  if (!locale) return {};
  std::string text = FindInAnyTable(key, locale->code, count);
  // The fallback comes after every table of the language itself, and goes one step: a fallback of
  // the fallback is not followed.
  if (text.empty() && !locale->fallback.empty())
    text = FindInAnyTable(key, locale->fallback, count);
  return text;
}

}  // namespace

void Localization::Initialize(const fs::path& root) {
  State& state = Global<State>();
  if (!state.locales.empty()) return;
  state.root = root.empty() ? AssetRoot() : root;

  const DataNode file = LoadYaml(state.root / "content/text/locales.yaml");
  List<Locale> locales;
  for (const auto& [code, locale] : file.Entries()) {
    locale.AllowKeys({"name", "fallback"});
    const DataNode fallback = locale["fallback"];
    // Looked up in the file, not in the list being built, so a language may fall back on one
    // listed below it.
    if (fallback && !file[fallback.AsString()]) fallback.Fail("there is no such language");
    if (code == Seam<platform::IDevice>().SystemLanguage()) state.selected = locales.Count();
    locales.push_back({code, locale["name"].AsString(), fallback ? fallback.AsString() : ""});
  }
  if (locales.empty()) file.Fail("no language is listed");
  // Filled last: if anything above throws, the list stays empty and the next call reads the file
  // again.
  state.locales = std::move(locales);
}

const List<Locale>& Localization::AvailableLocales() { return Loaded().locales; }

const Locale* Localization::FindLocale(std::string_view code) {
  const List<Locale>& locales = AvailableLocales();
  const auto found = std::ranges::find(locales, code, &Locale::code);
  return found == locales.end() ? nullptr : &*found;
}

const Locale& Localization::SelectedLocale() { return Loaded().locales[Loaded().selected]; }

void Localization::SelectLocale(const Locale& locale) {
  State& state = Loaded();
  const int index = state.locales.IndexOf(locale);
  if (index < 0) throw ArgumentError(fmt::format("There is no language '{}'.", locale.code));
  // The index is stored before the event is raised, so listeners already see the new language.
  // Selecting the current one raises nothing.
  if (std::exchange(state.selected, index) != index) state.onLanguageChanged();
}

IsolatedEvent<>& Localization::OnLanguageChanged() { return Global<State>().onLanguageChanged; }

const StringTable& Localization::Table(std::string_view name, std::string_view localeCode) {
  State& state = Loaded();
  if (localeCode.empty()) localeCode = SelectedLocale().code;
  const std::pair<std::string, std::string> id(name, localeCode);
  auto table = state.tables.find(id);
  // Adding to a std::map does not move its other nodes, which keeps the references handed out
  // earlier good.
  if (table == state.tables.end())
    table = state.tables.emplace(id, ReadTable(state.root, name, localeCode)).first;
  return table->second;
}

std::string Localization::Find(std::string_view key, std::string_view localeCode) {
  return FindCounted(key, localeCode, {});
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& arguments,
                                 std::string_view localeCode) {
  const std::string text = FindCounted(key, localeCode, CountOf(arguments));
  if (!text.empty()) return FillPlaceholders(text, arguments);
  Log::Exception(ArgumentError(fmt::format("There is no text '{}'.", key)));
  return std::string(key);
}

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  for (size_t at = 0; at < text.size();) {
    const size_t close = text[at] == '{' ? text.find('}', at) : std::string_view::npos;
    const int index = close == std::string_view::npos
                          ? -1
                          : ParseInt(text.substr(at + 1, close - at - 1)).value_or(-1);
    // With "3" and "10", "{0} of {1}" becomes "3 of 10". There "{2}" names no argument, so its '{'
    // is copied like any other character and the scan goes on just after it.
    if (index >= 0 && index < std::ssize(arguments)) {
      filled += arguments[index];
      at = close + 1;
    } else {
      filled += text[at++];
    }
  }
  return filled;
}

}  // namespace pondero
