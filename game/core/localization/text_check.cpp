#include "game/core/localization/text_check.h"

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/core/localization/localization.h"

namespace pondero {
namespace {

constexpr int kMostPlaceholders = 10;

std::string PlaceholdersOf(std::string_view text) {
  std::string found;
  for (int index = 0; index < kMostPlaceholders; ++index) {
    const std::string placeholder = fmt::format("{{{}}}", index);
    if (Contains(text, placeholder)) found += placeholder;
  }
  return found;
}

void Compare(std::string_view table, const Locale& from, const Locale& to, bool placeholders,
             std::vector<std::string>& faults) {
  const StringTable& own = Localization::Table(table, from.code);
  const StringTable& other = Localization::Table(table, to.code);
  for (const auto& [key, text] : own.All()) {
    const auto report = [&](std::string_view what) {
      faults.emplace_back(ContentError(text.File(), text.Line(), what).what());
    };
    if (!own.HasText(key)) continue;
    if (!other.HasText(key)) {
      report(fmt::format("'{}' has no text in language '{}'", key, to.code));
    } else if (placeholders && PlaceholdersOf(own.Text(key)) != PlaceholdersOf(other.Text(key))) {
      report(fmt::format("'{}' has other placeholders in language '{}'", key, to.code));
    }
  }
}

}  // namespace

std::vector<std::string> FindUnmatchedTexts() {
  std::vector<std::string> faults;
  const List<Locale>& locales = Localization::AvailableLocales();
  for (const std::string_view table : TableNames::kAll) {
    for (int i = 1; i < locales.Count(); ++i) {
      Compare(table, locales[0], locales[i], false, faults);
      Compare(table, locales[i], locales[0], true, faults);
    }
  }
  return faults;
}

}  // namespace pondero
