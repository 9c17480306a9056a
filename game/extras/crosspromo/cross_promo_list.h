#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/libs/prelude.h"

namespace pondero {

// One game of the list: its name, its package id and its video.
struct VideoClipInformation {
  std::string Name, AppBundleID, RemoteURL;
  std::filesystem::path LocalURL;
  bool IsDownloaded = false;

  void SetAsDownloaded() { IsDownloaded = true; }
  // The store's page of the game; none without a package id.
  std::optional<std::string> AppBundleURL() const;
};

// The list file: a count, then a name, a package id and a video file name for each game, one a
// line; blank lines do not count, and what follows the last game is ignored.
struct CrossPromoList {
  // More are not read: no screen shows so many.
  static constexpr int kMaxGames = 20;

  struct Entry {
    std::string name, packageId, videoFileName;
  };

  // None when the first line is no count. Entries whose video is not a plain file name with a
  // video extension, or whose package id is not a dotted identifier, are left out and logged, as
  // the file comes from the network and its names reach the data folder and the store link.
  static std::optional<std::vector<Entry>> Parse(std::string_view text);
  static bool IsPackageId(std::string_view id);
  static bool IsVideoFileName(std::string_view name);
};

// The list's code for a language, or none for the list without language.
std::optional<std::string_view> CrossPromoLanguageCode(std::string_view languageCode);
// The play button's word in that language.
std::string_view CrossPromoPlayText(std::string_view languageCode);

}  // namespace pondero
