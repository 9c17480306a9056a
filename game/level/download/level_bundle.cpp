#include "game/level/download/level_bundle.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "game/level/progress/level_scene_set.h"

namespace pondero {
namespace fs = std::filesystem;
namespace {

constexpr size_t kHashLength = 64;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kNameLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";

bool IsMadeOf(std::string_view text, std::string_view letters) {
  return text.find_first_not_of(letters) == text.npos;
}

bool IsPlainPath(std::string_view path) {
  return !path.empty() && std::ranges::all_of(Split(path, '/'), [](const std::string& name) {
    return !name.empty() && !name.starts_with('.') && IsMadeOf(name, kNameLetters);
  });
}

// Scripts are compiled into the game, and texts and sounds are known before any level is loaded.
bool BelongsInBundle(const fs::path& file) {
  const std::string name = file.filename();
  if (name.starts_with('.') || name.starts_with("text.") || name == "sounds.yaml") return false;
  return name.ends_with(".yaml") || name.ends_with(".svg");
}

// A bundle is a gzipped JSON object, from each file's path to its content in base64.
FileSet ReadBundle(std::string_view bytes) {
  const std::optional<std::string> json = Gunzip(bytes, LevelBundle::kMaxSize);
  if (!json) throw FormatError("The bundle is not gzip, or unpacks to too much.");
  FileSet files = ParseJson<FileSet>(*json);
  for (auto& [path, content] : files) {
    if (!IsPlainPath(path)) throw FormatError("The bundle holds a file with an unsafe name.");
    std::optional<std::string> decoded = FromBase64(content);
    if (!decoded) throw FormatError(fmt::format("{} in the bundle is not base64.", path));
    content = std::move(*decoded);
  }
  if (!files.contains("scene.yaml")) throw FormatError("The bundle holds no scene.");
  return files;
}

}  // namespace

LevelCatalog LevelCatalog::Parse(std::string_view text) {
  // An answer of another kind must not pass for an empty catalog, which would empty the cache.
  const auto catalog = ParseJson<LevelCatalog>(text);
  if (catalog.levels.empty()) throw FormatError("The catalog lists no level.");
  for (const auto& [id, bundle] : catalog.levels) {
    const bool isHash = bundle.sha256.size() == kHashLength && IsMadeOf(bundle.sha256, kHexDigits);
    if (id < 1 || !isHash || bundle.size < 1 || bundle.size > LevelBundle::kMaxSize)
      throw FormatError(fmt::format("The catalog's entry for level {} is not valid.", id));
  }
  return catalog;
}

std::string PackBundle(const FileSet& files) {
  FileSet encoded;
  for (const auto& [path, content] : files) encoded[path] = ToBase64(content);
  return Gzip(ToJsonText(encoded));
}

void UnpackBundle(const LevelBundle& bundle, std::string_view bytes, const fs::path& folder) {
  if (std::ssize(bytes) != bundle.size || ToHex(Sha256(bytes)) != bundle.sha256)
    throw FormatError("The bundle's size or hash is not the catalog's.");
  const FileSet files = ReadBundle(bytes);

  const fs::path unfinished = folder.string() + ".part";
  std::error_code error;
  const ScopeExit tidy([&] { fs::remove_all(unfinished, error); });
  for (const auto& [path, content] : files) WriteFileAtomically(unfinished / path, content);
  fs::remove_all(folder, error);
  fs::rename(unfinished, folder, error);
  if (error) throw IoError(fmt::format("Cannot make {}: {}", folder.string(), error.message()));
}

FileSet PackLevels(const fs::path& folder) {
  const LevelSceneSet levels = LevelSceneSet::InFolder(folder);
  LevelCatalog catalog;
  FileSet served;
  for (const int id : levels.GetValidSortedLevelContentIds()) {
    const fs::path level = levels.GetSceneReference(id).folder;
    FileSet files;
    for (const auto& entry : fs::recursive_directory_iterator(level)) {
      const fs::path& file = entry.path();
      if (!BelongsInBundle(file)) continue;
      const std::string path = file.lexically_relative(level);
      if (!IsPlainPath(path))
        throw FormatError(fmt::format("{} needs a plainer name to be bundled.", file.string()));
      files[path] = ReadFile(file);
    }
    std::string bytes = PackBundle(files);
    catalog.levels[id] = {std::ssize(bytes), ToHex(Sha256(bytes))};
    served[catalog.levels[id].FileName()] = std::move(bytes);
  }
  if (served.empty()) throw ArgumentError(fmt::format("{} holds no level.", folder.string()));
  served[LevelCatalog::kFileName] = ToJsonText(catalog);
  return served;
}

}  // namespace pondero
