#pragma once

#include "game/social/profile/player_profile_service.h"

namespace pondero {

// A profile service that keeps its profile in memory, for tests. It can be switched off.
class InMemoryPlayerProfileService final : public IPlayerProfileService,
                                           public IPlayerProfileServiceChangeEvents {
 public:
  explicit InMemoryPlayerProfileService(std::optional<PlayerProfileSnapshot> profile = {},
                                        bool isAvailable = true);

  Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken token = {}) override;
  Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string displayName, int avatarIndex,
                                                        CancellationToken token = {}) override;
  void ClearCache() override {}
  void SetAvailable(bool isAvailable) { _isAvailable = isAvailable; }

 private:
  PlayerProfileSnapshot _profile;
  bool _isAvailable;
};

}  // namespace pondero
