/*
 * Keeps both quest documents as JSON text in a single settings value. Load and Update take the
 * same mutex around the unlocked helpers, and Update holds it from read to write, so a concurrent
 * change to the other document isn't lost.
 */
#include "game/quest/model/quest_storage.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"

namespace pondero::PlayerPrefsZibboQuestStorageRoot {
namespace {

// Under the lock. Unreadable text counts as no document; the next save replaces it.
PlayerPrefsZibboQuestStorageContainer LoadUnlocked() {
  const std::string text = Settings::GetString(PlayerPrefsKey);
  if (IsBlank(text)) return {};
  try {
    // The text "null" parses to an empty optional, which becomes an empty container.
    return ParseJson<std::optional<PlayerPrefsZibboQuestStorageContainer>>(text).value_or(
        PlayerPrefsZibboQuestStorageContainer{});
  } catch (const Error& error) {
    Log::Warning(
        "Failed to parse Zibbo Quest data from PlayerPrefs. Resetting local Zibbo Quest storage. "
        "{}",
        error.what());
    return {};
  }
}

void SaveUnlocked(const PlayerPrefsZibboQuestStorageContainer& root) {
  if (root.IsEmpty()) {
    Settings::Delete(PlayerPrefsKey);
  } else {
    Settings::SetString(PlayerPrefsKey, ToJsonText(root, {.omitNulls = true}));
  }
  Settings::Flush();
}

}  // namespace

std::mutex& SyncRoot() {
  static std::mutex lock;
  return lock;
}

PlayerPrefsZibboQuestStorageContainer Load() {
  const std::scoped_lock held(SyncRoot());
  return LoadUnlocked();
}

void Update(const std::function<void(PlayerPrefsZibboQuestStorageContainer&)>& update) {
  const std::scoped_lock held(SyncRoot());
  PlayerPrefsZibboQuestStorageContainer root = LoadUnlocked();
  // The mutex isn't recursive, so the callback must not call Load or Update. If it throws, nothing
  // is saved.
  update(root);
  SaveUnlocked(root);
}

}  // namespace pondero::PlayerPrefsZibboQuestStorageRoot
