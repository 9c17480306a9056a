/*
 * Deletes the entries directly under a data root, then empties the stored settings. A mark kept in
 * those settings carries an unfinished wipe over to the next launch: MarkPending writes it,
 * WipeIfPending turns it into a Wipe, and Wipe removes it along with the other settings.
 */
#include "game/sdk/privacy/local_data_wiper.h"

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/settings.h"
#include "game/sdk/privacy/privacy_log.h"
#include "game/sdk/privacy/stored_files.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;

// Installed with the prefix that also holds the data folder, as into ~/.local, the game's own
// files lie in that folder too.
bool HoldsTheGame(const fs::path& root) {
  // With root /home/a/.local, assets in /home/a/.local/share/game give "share/game" and count as
  // held, while /opt/game gives a path that begins with ".." and does not. An error or an empty
  // result counts as held, so that doubt leads to the narrower deletion.
  std::error_code error;
  const fs::path assets = fs::relative(AssetRoot(), root, error);
  return error || assets.empty() || *assets.begin() != "..";
}

void WipeFiles(const fs::path& root) {
  std::vector<fs::path> entries;
  try {
    // The listing is complete before the first deletion, because a directory iterator need not
    // reflect changes made while it runs.
    entries.assign(fs::directory_iterator(root), {});
  } catch (const fs::filesystem_error& error) {
    return LogPrivacy(fmt::format("could not wipe '{}': {}", root.string(), error.what()));
  }
  const bool isOwn = DataFolderLock::IsOwn(root) && !HoldsTheGame(root);
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename();
    if (name == DataFolderLock::kOwnMark || Settings::KeepsFile(name)) continue;
    if (!isOwn && !IsWrittenByTheGame(name)) continue;
    std::error_code error;
    fs::remove_all(entry, error);
    // An entry that cannot be deleted is logged, and the loop goes on to the rest.
    if (error) LogPrivacy(fmt::format("could not delete {}: {}", name, error.message()));
  }
  LogPrivacy("local data wiped");
}

}  // namespace

void LocalDataWiper::MarkPending() {
  Settings::SetInt(PendingKey, 1);
  Settings::Flush();
}

bool LocalDataWiper::WipeIfPending(const fs::path& root) {
  const bool isPending = Settings::GetInt(PendingKey) == 1;
  if (isPending) Wipe(root);
  return isPending;
}

void LocalDataWiper::Wipe(const fs::path& root) {
  std::error_code ignored;
  if (fs::exists(root, ignored)) WipeFiles(root);
  Settings::DeleteAll();
  Settings::Flush();
}

}  // namespace pondero
