/*
 * Keeps the catalog of a content server and a local cache of unpacked levels. ConnectAsync must
 * come first: it sets the address, adopts the catalog stored by an earlier run, then retries until
 * the server's own has been fetched. Adopting a catalog fills the map from cache folder to bundle,
 * by which MissingBundleOf decides what a scene lacks. DownloadAsync fetches such a bundle and
 * unpacks it into that same folder.
 */
#include "game/level/download/remote_content.h"

#include "engine/async/wait.h"
#include "engine/async/worker.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace pondero {
namespace fs = std::filesystem;
namespace {

constexpr int64_t kMaxCatalogSize = 4 << 20;
constexpr double kCatalogRetrySeconds = 30;

fs::path CacheFolder() { return DataPath("level-cache"); }
fs::path StoredCatalog() { return CacheFolder() / LevelCatalog::kFileName; }
// Named by hash, so a changed level gets a new folder. Scenes are matched to bundles by this exact
// path, so both sides must build it here.
fs::path FolderOf(const LevelBundle& bundle) { return CacheFolder() / bundle.sha256; }

}  // namespace

Task<> RemoteContent::ConnectAsync(std::string address) {
  // GetAsync appends file names directly, so the address has to end in a slash.
  _address = address.ends_with('/') ? address : address + '/';
  // The cache is the game's own: whatever stands in its place, even a link to a folder, is set
  // aside rather than written through or emptied.
  try {
    if (MakeOwnFolder(CacheFolder()))
      Log::Warning("The level cache was no folder of the game's and has been set aside.");
  } catch (const IoError& error) {
    Log::Warning("The level cache cannot be made: {}", error.what());
  }
  if (const std::optional<std::string> stored = TryReadOwnFile(StoredCatalog())) {
    try {
      // Makes the levels of the last run known before the server has answered.
      Adopt(LevelCatalog::Parse(*stored));
      // Only after a stored catalog was adopted. With an unreadable one the map would be empty,
      // and every cached level would be deleted.
      RemoveUnlistedFromCache();
    } catch (const std::exception& error) {
      Log::Warning("The stored level catalog is of no use: {}", error.what());
    }
  }
  while (!co_await TryFetchCatalogAsync()) co_await DelayRealtime(kCatalogRetrySeconds);
}

Task<bool> RemoteContent::TryFetchCatalogAsync() {
  try {
    const std::string text = co_await GetAsync(LevelCatalog::kFileName, kMaxCatalogSize, {});
    Adopt(LevelCatalog::Parse(text));
    // Written only once the text has parsed, so a bad answer cannot replace the catalog that the
    // next start relies on.
    WriteFileAtomically(StoredCatalog(), text);
  } catch (const Error& error) {
    Log::Warning("The level catalog could not be fetched: {}", error.what());
    co_return false;
  }
  co_return true;
}

Task<std::string> RemoteContent::GetAsync(std::string name, int64_t maxSize,
                                          std::shared_ptr<HttpProgress> progress) {
  HttpResponse response = co_await Http::SendAsync({.url = _address + name,
                                                    .maxBodyBytes = static_cast<size_t>(maxSize),
                                                    .progress = std::move(progress),
                                                    .holdsDrivenClock = holdsDrivenClock});
  if (!response.IsSuccess())
    throw IoError(fmt::format("The content server answered {}.", response.status));
  co_return std::move(response.body);
}

void RemoteContent::Adopt(LevelCatalog catalog) {
  _catalog = std::move(catalog);
  // Folders from an earlier catalog stay in the map, so a scene that was handed out before the
  // change still finds its bundle.
  for (const auto& [id, bundle] : _catalog.levels) _bundlesByFolder[FolderOf(bundle)] = bundle;
  onCatalogChanged();
}

// Old versions, and whatever a killed game left half unpacked.
void RemoteContent::RemoveUnlistedFromCache() const {
  // The entries are collected first, as removing them during the walk could disturb the iterator.
  for (const fs::path& entry : std::vector<fs::path>(fs::directory_iterator(CacheFolder()), {})) {
    if (entry != StoredCatalog() && !_bundlesByFolder.contains(entry)) fs::remove_all(entry);
  }
}

void RemoteContent::AddLevelsTo(LevelSceneSet& scenes) const {
  // Level 7 gets the key "levels/007".
  for (const auto& [id, bundle] : _catalog.levels)
    scenes.Add(id, {fmt::format("levels/{:03}", id), FolderOf(bundle)});
}

// A cached level that is not as it came (cut short, a link or a pipe in a file's place) is damage,
// set aside to be fetched again.
std::optional<LevelBundle> RemoteContent::MissingBundleOf(const SceneReference& scene) const {
  const auto found = _bundlesByFolder.find(scene.folder);
  // A scene whose folder is not in the map did not come from the catalog and lacks nothing. The
  // lookup comes first, which spares such scenes the hashing.
  if (found == _bundlesByFolder.end() || IsWholeUnpacked(scene.folder)) return {};
  std::error_code error;
  // A folder that is simply absent has not been fetched yet and gives no warning. A dangling link
  // does count as present, because the link itself is examined.
  if (fs::exists(fs::symlink_status(scene.folder, error))) {
    Log::Warning("The cached {} was damaged and is fetched again.", scene.RuntimeKey);
    SetAside(scene.folder);
  }
  return found->second;
}

Task<> RemoteContent::DownloadAsync(LevelBundle bundle, std::shared_ptr<HttpProgress> progress) {
  // The catalog's size is also the limit for the answer's body.
  std::string bytes = co_await GetAsync(bundle.FileName(), bundle.size, std::move(progress));
  // Hashing, unzipping and writing can take longer than a frame, so they run on a worker, which
  // owns copies of all it needs.
  co_await RunOnWorker([bundle, bytes = std::move(bytes), folder = FolderOf(bundle)] {
    UnpackBundle(bundle, bytes, folder);
  });
}

}  // namespace pondero
