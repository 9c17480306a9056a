#pragma once

#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"
#include "game/social/profile/player_profile_result.h"

// What the game asks of a profile service, and what it may offer besides.
namespace pondero {

class IPlayerProfileService {
 public:
  virtual ~IPlayerProfileService() = default;

  virtual Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken token = {}) = 0;
  virtual Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string displayName,
                                                                int avatarIndex,
                                                                CancellationToken token = {}) = 0;
  // Forgets a copy held in memory, where there is one.
  virtual void ClearCache() = 0;
};

class IPlayerProfileServiceReadiness {
 public:
  virtual ~IPlayerProfileServiceReadiness() = default;

  virtual bool IsReady() = 0;
  // Calls at once when ready already, and then keeps nothing; otherwise once it becomes ready.
  // The subscription ends with its owner.
  virtual Subscription OnReady(const Owner& owner, std::function<void()> handler) = 0;
};

class IPlayerProfileServiceChangeEvents {
 public:
  virtual ~IPlayerProfileServiceChangeEvents() = default;

  // After a successful update has been stored.
  Event<PlayerProfileSnapshot> ProfileUpdated;
};

// Where the last complete profile is kept on the device.
class IPlayerProfileLocalCacheStorage {
 public:
  virtual ~IPlayerProfileLocalCacheStorage() = default;

  virtual Task<std::optional<PlayerProfileSnapshot>> LoadAsync(CancellationToken token = {}) = 0;
  // No profile, or an incomplete one, clears it.
  virtual Task<> SaveAsync(std::optional<PlayerProfileSnapshot> profile,
                           CancellationToken token = {}) = 0;
  virtual Task<> ClearAsync(CancellationToken token = {}) = 0;
};

}  // namespace pondero
