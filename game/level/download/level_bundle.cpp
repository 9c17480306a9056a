/*
 * Packs level folders into bundles for a content server and unpacks them again on the player's
 * side. PackLevels gathers each level's files, packs them and enters size and hash in a catalog,
 * which LevelCatalog::Parse checks on arrival. UnpackBundle tests a bundle against its catalog
 * entry, then writes the files with a list of their hashes. IsWholeUnpacked later reads that list
 * to tell whether the folder is still intact.
 */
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

// A SHA-256 hash has 32 bytes, each written as two hex digits.
constexpr size_t kHashLength = 64;
// Beside the files, by a name that no file of a bundle can have: from each path to its hash.
constexpr auto kListName = ".files";
constexpr size_t kMaxListSize = 1 << 20;
// Lower case only: hashes are compared as text and serve as file names, so a catalog hash with
// capitals is refused.
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kNameLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";

bool IsMadeOf(std::string_view text, std::string_view letters) {
  return text.find_first_not_of(letters) == text.npos;
}

bool IsPlainPath(std::string_view path) {
  // The ban on a leading dot shuts out "..", which would climb out of the folder, and also the
  // name of the hash list. So "art/door.svg" passes, while "../door.svg" and ".files" do not.
  return !path.empty() && std::ranges::all_of(Split(path, '/'), [](const std::string& name) {
    return !name.empty() && !name.starts_with('.') && IsMadeOf(name, kNameLetters);
  });
}

// Scripts are compiled into the game, and texts and sounds are known before any level is loaded.
bool BelongsInBundle(const fs::path& file) {
  // For example "scene.yaml" and "door.svg" go in, while "text.en.yaml", "sounds.yaml" and a
  // "notes.txt" stay out.
  const std::string name = file.filename();
  if (name.starts_with('.') || name.starts_with("text.") || name == "sounds.yaml") return false;
  return name.ends_with(".yaml") || name.ends_with(".svg");
}

// A bundle is a gzipped JSON object, from each file's path to its content in base64.
FileSet ReadBundle(std::string_view bytes) {
  // The limit applies to the unpacked size, as a small gzip can grow to many times its length.
  const std::optional<std::string> json = Gunzip(bytes, LevelBundle::kMaxSize);
  if (!json) throw FormatError("The bundle is not gzip, or unpacks to too much.");
  FileSet files = ParseJson<FileSet>(*json);
  for (auto& [path, content] : files) {
    if (!IsPlainPath(path)) throw FormatError("The bundle holds a file with an unsafe name.");
    std::optional<std::string> decoded = FromBase64(content);
    if (!decoded) throw FormatError(fmt::format("{} in the bundle is not base64.", path));
    content = std::move(*decoded);
  }
  // IsWholeUnpacked demands a scene too. Without this check such a bundle would unpack, then count
  // as damaged and be fetched over and over.
  if (!files.contains("scene.yaml")) throw FormatError("The bundle holds no scene.");
  return files;
}

}  // namespace

LevelCatalog LevelCatalog::Parse(std::string_view text) {
  // An answer of another kind must not pass for an empty catalog, which would empty the cache.
  const auto catalog = ParseJson<LevelCatalog>(text);
  if (catalog.levels.empty()) throw FormatError("The catalog lists no level.");
  for (const auto& [id, bundle] : catalog.levels) {
    // The hash becomes part of a path in the cache and of the name asked of the server, so it may
    // hold nothing but hex digits.
    const bool isHash = bundle.sha256.size() == kHashLength && IsMadeOf(bundle.sha256, kHexDigits);
    if (id < 1 || !isHash || bundle.size < 1 || bundle.size > LevelBundle::kMaxSize)
      throw FormatError(fmt::format("The catalog's entry for level {} is not valid.", id));
  }
  return catalog;
}

std::string PackBundle(const FileSet& files) {
  FileSet encoded;
  // JSON strings hold text, while a file may hold any bytes, hence the base64.
  for (const auto& [path, content] : files) encoded[path] = ToBase64(content);
  return Gzip(ToJsonText(encoded));
}

void UnpackBundle(const LevelBundle& bundle, std::string_view bytes, const fs::path& folder) {
  // Done before anything is unpacked. The size comes first, so bytes of the wrong length are not
  // even hashed.
  if (std::ssize(bytes) != bundle.size || ToHex(Sha256(bytes)) != bundle.sha256)
    throw FormatError("The bundle's size or hash is not the catalog's.");
  const FileSet files = ReadBundle(bytes);

  // A sibling of the final folder, so that the rename below stays within one parent folder.
  const fs::path unfinished = folder.string() + ".part";
  std::error_code error;
  // Clears the partial folder when a step throws. After a successful rename there is nothing left
  // by that name.
  const ScopeExit tidy([&] { fs::remove_all(unfinished, error); });
  FileSet hashes;
  for (const auto& [path, content] : files) {
    WriteFileAtomically(unfinished / path, content);
    hashes[path] = ToHex(Sha256(content));
  }
  WriteFileAtomically(unfinished / kListName, ToJsonText(hashes));
  // A rename cannot replace a folder that has content, so the old one goes first. If the game dies
  // between the two steps the folder is absent, which counts as missing and not as whole.
  fs::remove_all(folder, error);
  fs::rename(unfinished, folder, error);
  if (error) throw IoError(fmt::format("Cannot make {}: {}", folder.string(), error.message()));
}

namespace {

// Within the folder, and through no link on the way.
bool IsPlainFileIn(const fs::path& folder, std::string_view path) {
  const std::vector<std::string> names = Split(path, '/');
  fs::path within = folder;
  for (size_t i = 0; i < names.size(); ++i) {
    within /= names[i];
    std::error_code error;
    // symlink_status looks at a link itself and not at its target, so a link is neither a
    // directory nor a regular file here. For "art/door.svg", "art" must be a real directory and
    // "door.svg" a real file.
    const fs::file_status status = fs::symlink_status(within, error);
    if (i + 1 < names.size() ? !fs::is_directory(status) : !fs::is_regular_file(status))
      return false;
  }
  return true;
}

}  // namespace

bool IsWholeUnpacked(const fs::path& folder) {
  const fs::path list = folder / kListName;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(list, error))) {
    return !error && IsPlainFileIn(folder, "scene.yaml");
  }
  const std::optional<std::string> text = TryReadOwnFile(list, kMaxListSize);
  const std::optional<FileSet> hashes = text ? TryParseJson<FileSet>(*text) : std::nullopt;
  if (!hashes || !hashes->contains("scene.yaml")) return false;
  // Reads and hashes every listed file on each call, so the cost grows with the level. Files that
  // are not in the list are not looked at.
  return std::ranges::all_of(*hashes, [&](const auto& entry) {
    const auto& [path, hash] = entry;
    // The list lies on disk and may have changed as well, so its paths are checked again before
    // one is opened.
    if (!IsPlainPath(path) || !IsPlainFileIn(folder, path)) return false;
    const std::optional<std::string> bytes = TryReadOwnFile(folder / path, LevelBundle::kMaxSize);
    return bytes && ToHex(Sha256(*bytes)) == hash;
  });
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
    // The hash is that of the packed bytes, which UnpackBundle compares before it unpacks. The
    // entry must be set before the next line, which takes the file name from it.
    catalog.levels[id] = {std::ssize(bytes), ToHex(Sha256(bytes))};
    served[catalog.levels[id].FileName()] = std::move(bytes);
  }
  // A catalog without levels would be refused by LevelCatalog::Parse.
  if (served.empty()) throw ArgumentError(fmt::format("{} holds no level.", folder.string()));
  served[LevelCatalog::kFileName] = ToJsonText(catalog);
  return served;
}

}  // namespace pondero
