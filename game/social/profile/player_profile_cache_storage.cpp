/*
 * Keeps the last complete profile, either as JSON text in the device's settings or in memory. Both
 * stores hold to one rule: a load gives a complete profile or none, and saving anything less
 * empties the store. The settings store also removes text it cannot read, so that a damaged copy
 * is met once and not at each load. Each call checks its token before it touches the store.
 */
#include "game/social/profile/player_profile_cache_storage.h"

#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"

namespace pondero {
namespace {

// Shared by a clear, a save of nothing usable and a load that failed to parse, so that each of
// them flushes the deletion too.
Task<> ClearSettings() {
  Settings::Delete(PlayerPrefsPlayerProfileLocalCacheStorage::PlayerPrefsKey);
  Settings::Flush();
  co_return;
}

// A missing member takes its default; a member of the wrong kind makes the document unreadable.
PlayerProfileSnapshot ReadDocument(const Json& document) {
  // Throws rather than repairs: a document without "avatar_index" gets 0, but one with
  // "avatar_index": "2" ends in LoadAsync's handler, which leads to the copy being cleared.
  if (!document.IsObject()) throw FormatError("the cached profile is not an object");
  const Json& name = document["display_name"];
  const Json& index = document["avatar_index"];
  if (!name.IsNull() && !name.IsString()) throw FormatError("display_name is not a string");
  if (!index.IsNull() && !index.IsNumber()) throw FormatError("avatar_index is not a number");
  return {name.IsString() ? name.Text() : "", index.IsNumber() ? index.AsInt() : 0};
}

}  // namespace

Task<std::optional<PlayerProfileSnapshot>> PlayerPrefsPlayerProfileLocalCacheStorage::LoadAsync(
    CancellationToken token) {
  // Stays outside the try, where a cancellation could be taken for an unreadable document and cost
  // the player the copy.
  token.ThrowIfCancelled();
  const std::string stored = Settings::GetString(PlayerPrefsKey);
  // Blank text means no copy rather than a damaged one, so it gives neither a warning nor a
  // clearing.
  if (IsBlank(stored)) co_return std::nullopt;
  try {
    const Json document = Json::Parse(stored);
    if (document.IsNull()) co_return std::nullopt;
    PlayerProfileSnapshot profile = ReadDocument(document);
    if (profile.IsComplete()) co_return profile;
    // A readable but incomplete profile counts as none, yet its text stays in the settings.
    co_return std::nullopt;
  } catch (const std::exception& error) {
    Log::Warning("Failed to parse Player Profile local cache. Clearing cached profile. {}",
                 error.what());
  }
  // Reached only after a failed parse, as the other paths have returned. It stands here because
  // C++ does not allow co_await inside a catch handler.
  co_await ClearSettings();
  co_return std::nullopt;
}

Task<> PlayerPrefsPlayerProfileLocalCacheStorage::SaveAsync(
    std::optional<PlayerProfileSnapshot> profile, CancellationToken token) {
  token.ThrowIfCancelled();
  // Saving nothing, or an incomplete profile, works as a clear, so an older complete copy does not
  // outlive it.
  if (!profile || !profile->IsComplete()) co_return co_await ClearSettings();
  Settings::SetString(PlayerPrefsKey, Json::Object({{"display_name", profile->DisplayName()},
                                                    {"avatar_index", profile->AvatarIndex()}})
                                          .Dump());
  Settings::Flush();
}

Task<> PlayerPrefsPlayerProfileLocalCacheStorage::ClearAsync(CancellationToken token) {
  token.ThrowIfCancelled();
  co_await ClearSettings();
}

InMemoryPlayerProfileLocalCacheStorage::InMemoryPlayerProfileLocalCacheStorage(
    std::optional<PlayerProfileSnapshot> profile) {
  // An incomplete starting profile is dropped, as SaveAsync would drop it.
  if (profile && profile->IsComplete()) _profile = std::move(profile);
}

Task<std::optional<PlayerProfileSnapshot>> InMemoryPlayerProfileLocalCacheStorage::LoadAsync(
    CancellationToken token) {
  token.ThrowIfCancelled();
  co_return _profile;
}

Task<> InMemoryPlayerProfileLocalCacheStorage::SaveAsync(
    std::optional<PlayerProfileSnapshot> profile, CancellationToken token) {
  token.ThrowIfCancelled();
  // Emptied first, so that the old profile goes even when the new one is not fit to keep.
  _profile.reset();
  if (profile && profile->IsComplete()) _profile = std::move(profile);
  co_return;
}

Task<> InMemoryPlayerProfileLocalCacheStorage::ClearAsync(CancellationToken token) {
  token.ThrowIfCancelled();
  _profile.reset();
  co_return;
}

}  // namespace pondero
