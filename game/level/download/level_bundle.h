#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

// The files of a content server: a catalog, and for each level one bundle with its scene and art.
// Nothing here touches the engine's state, so any thread may use it.
namespace pondero {

// The contents of files, by their paths within a folder.
using FileSet = std::map<std::string, std::string>;

// A bundle goes by its hash, on the server and in the cache, so no version is mistaken for another.
struct LevelBundle {
  static constexpr int64_t kMaxSize = 64 << 20;  // packed or unpacked

  int64_t size = 0;
  std::string sha256;
  JSON_FIELDS(size, sha256)

  std::string FileName() const { return sha256 + ".bundle"; }
  auto operator<=>(const LevelBundle&) const = default;
};

struct LevelCatalog {
  static constexpr auto kFileName = "catalog.json";

  std::map<int, LevelBundle> levels;  // by id
  JSON_FIELDS(levels)

  // Throws an Error for anything but a sound catalog.
  static LevelCatalog Parse(std::string_view text);
};

std::string PackBundle(const FileSet& files);

// Checks the bytes against the catalog's entry and makes them the folder's content, wholly or not
// at all, with a list of what each file held. Throws an Error, also for a file's name that could
// lead out of the folder.
void UnpackBundle(const LevelBundle& bundle, std::string_view bytes,
                  const std::filesystem::path& folder);
// Whether the folder still holds what was unpacked into it, each file plain and as it came. A
// folder unpacked before the list was kept passes if its scene is a plain file.
bool IsWholeUnpacked(const std::filesystem::path& folder);

// All that a content server needs in order to offer the levels in a folder such as levels/.
FileSet PackLevels(const std::filesystem::path& folder);

}  // namespace pondero
