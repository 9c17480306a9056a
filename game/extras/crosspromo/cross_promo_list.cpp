/*
 * Parses the text list of promoted games and checks its entries before they are used. Parse splits
 * the text into trimmed lines, reads the count from the first, then takes three lines per game and
 * drops games whose package id or video name fails its check. Two tables map a language to the
 * list's file code and to the text of the play button. Both are searched by exact match, so "de"
 * is found and "de-AT" is not.
 */
#include "game/extras/crosspromo/cross_promo_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace pondero {
namespace {

// The right-hand codes are the list's own and not always the language in capitals: "ja" becomes JP
// and "ko" becomes KR.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kListCodes{{
    {"en", "EN"}, {"ar", "AR"}, {"de", "DE"}, {"es", "ES"}, {"fr", "FR"},
    {"id", "ID"}, {"it", "IT"}, {"ja", "JP"}, {"ko", "KR"}, {"pl", "PL"},
    {"pt", "PT"}, {"ru", "RU"}, {"th", "TH"}, {"tr", "TR"}, {"vi", "VN"},
    {"zh", "CN"}, {"cs", "CZ"}, {"hu", "HU"}, {"ro", "RO"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kPlayTexts{{
    {"ar", "لعب"},
    {"nl", "SPELEN"},
    {"fr", "JOUER"},
    {"de", "SPIELEN"},
    {"it", "GIOCA"},
    {"ja", "プレイ"},
    {"ko", "플레이"},
    {"pt", "JOGAR"},
    {"ru", "ИГРАТЬ"},
    {"es", "JUGAR"},
    {"th", "เล่น"},
    {"tr", "OYNA"},
    {"zh-Hans", "开始"},
    {"zh-Hant", "開始"},
}};

// Plain ASCII, independent of the locale; bytes of accented or non-Latin letters fail.
bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<std::string> VideoClipInformation::AppBundleURL() const {
  if (AppBundleID.empty()) return std::nullopt;
  return "https://play.google.com/store/apps/details?id=" + AppBundleID;
}

// Wants at least two parts parted by dots, each starting with a letter. "com.game_2" passes;
// "com", "com..game", "com.2game" and "com.game." do not.
bool CrossPromoList::IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 150) return false;
  bool startOfPart = true;
  int parts = 1;
  for (const char c : id) {
    if (c == '.') {
      if (startOfPart) return false;
      startOfPart = true;
      ++parts;
    } else if (IsLetterOrDigit(c) || c == '_') {
      if (startOfPart && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
      startOfPart = false;
    } else {
      return false;
    }
  }
  // startOfPart is still true here when the id ends in a dot.
  return !startOfPart && parts >= 2;
}

bool CrossPromoList::IsVideoFileName(std::string_view name) {
  const size_t dot = name.rfind('.');
  // A name without a dot has to stop here, since substr with npos would throw. A dot at position 0
  // means there is nothing before the extension.
  if (name.empty() || name.size() > 120 || dot == 0 || dot == std::string_view::npos) return false;
  const std::string extension = ToLower(name.substr(dot));
  if (extension != ".mp4" && extension != ".webm") return false;
  // No slash or backslash passes, so the name cannot point into another folder when it is joined
  // to a path or URL.
  return std::ranges::all_of(
      name, [](char c) { return IsLetterOrDigit(c) || c == '_' || c == '-' || c == '.'; });
}

std::optional<std::vector<CrossPromoList::Entry>> CrossPromoList::Parse(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Runs one past the end so that a last line without a line break is still taken. A "\r\n" pair
  // yields an empty line, which is dropped like other blank lines.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    const std::string_view line = Trim(text.substr(start, i - start));
    if (!line.empty()) lines.emplace_back(line);
    start = i + 1;
  }
  int count = -1;
  if (lines.empty()) return std::nullopt;
  const std::string& first = lines.front();
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), count);
  // The number must fill the whole line: "12 games" and "-1" are both refused.
  if (error != std::errc() || end != first.data() + first.size() || count < 0) return std::nullopt;
  if (count > kMaxGames) {
    Log::Warning("The cross-promotion list names {} games; only the first {} are read.", count,
                 kMaxGames);
    count = kMaxGames;
  }
  std::vector<Entry> entries;
  for (int i = 0; i < count && 3 + 3 * static_cast<size_t>(i) < lines.size(); ++i) {
    Entry entry{lines[1 + 3 * i], lines[2 + 3 * i], lines[3 + 3 * i]};
    if (!IsVideoFileName(entry.videoFileName) || !IsPackageId(entry.packageId)) {
      Log::Warning(
          "The cross-promotion list's game '{}' is left out: its package id or video name "
          "is not one.",
          entry.name);
      // A dropped game still uses up its place in the count, so the result can be shorter than the
      // count says.
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::string_view> CrossPromoLanguageCode(std::string_view languageCode) {
  for (const auto& [language, code] : kListCodes) {
    if (language == languageCode) return code;
  }
  return std::nullopt;
}

std::string_view CrossPromoPlayText(std::string_view languageCode) {
  for (const auto& [language, text] : kPlayTexts) {
    if (language == languageCode) return text;
  }
  // Serves English as well as languages missing from the table.
  return "PLAY";
}

}  // namespace pondero
