/*
 * Declares two interchangeable stores for the profile's device copy, one that lasts between runs
 * and one that ends with its object. CachedPlayerProfileService reaches them through their common
 * interface, so a test can swap one for the other.
 */
#pragma once

#include "game/social/profile/player_profile_service.h"

namespace pondero {

// The last complete profile, in the device's settings, as {"display_name": ..., "avatar_index": n}.
class PlayerPrefsPlayerProfileLocalCacheStorage final : public IPlayerProfileLocalCacheStorage {
 public:
  // Copies already on devices are found by this key; after a change, loads would miss them and the
  // old text would stay behind.
  static constexpr const char* PlayerPrefsKey = "com.tarvo.playerProfile.completeProfileCache";

  Task<std::optional<PlayerProfileSnapshot>> LoadAsync(CancellationToken token = {}) override;
  Task<> SaveAsync(std::optional<PlayerProfileSnapshot> profile,
                   CancellationToken token = {}) override;
  Task<> ClearAsync(CancellationToken token = {}) override;
};

// Keeps it in memory, for tests.
class InMemoryPlayerProfileLocalCacheStorage final : public IPlayerProfileLocalCacheStorage {
 public:
  // Starts empty when given nothing or an incomplete profile.
  explicit InMemoryPlayerProfileLocalCacheStorage(
      std::optional<PlayerProfileSnapshot> profile = {});

  Task<std::optional<PlayerProfileSnapshot>> LoadAsync(CancellationToken token = {}) override;
  Task<> SaveAsync(std::optional<PlayerProfileSnapshot> profile,
                   CancellationToken token = {}) override;
  Task<> ClearAsync(CancellationToken token = {}) override;

 private:
  // Empty or complete, never incomplete: the constructor and SaveAsync both check before they
  // store.
  std::optional<PlayerProfileSnapshot> _profile;
};

}  // namespace pondero
