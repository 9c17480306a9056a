#pragma once

#include <memory>

#include "game/social/profile/player_profile_service.h"

namespace pondero {

// Falls back on the last complete profile kept on the device when the backend cannot answer, so
// that a player who once finished a profile passes the gate offline too.
class CachedPlayerProfileService final : public IPlayerProfileService,
                                         public IPlayerProfileServiceReadiness,
                                         public IPlayerProfileServiceChangeEvents,
                                         public Owner {
 public:
  // Both are required.
  CachedPlayerProfileService(std::shared_ptr<IPlayerProfileService> innerService,
                             std::shared_ptr<IPlayerProfileLocalCacheStorage> localCacheStorage);
  ~CachedPlayerProfileService() override;

  Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken token = {}) override;
  Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string displayName, int avatarIndex,
                                                        CancellationToken token = {}) override;
  // The device's copy stays.
  void ClearCache() override { _inner->ClearCache(); }

  bool IsReady() override { return !_readiness || _readiness->IsReady(); }
  Subscription OnReady(const Owner& owner, std::function<void()> handler) override;

  const std::shared_ptr<IPlayerProfileService>& Inner() const { return _inner; }

 private:
  Task<PlayerProfileOperationResult> ReadInnerProfileAsync(CancellationToken token);
  Task<std::optional<PlayerProfileSnapshot>> TryLoadCompleteLocalCacheAsync(
      CancellationToken token);
  Task<> UpdateLocalCacheFromAuthoritativeResultAsync(std::optional<PlayerProfileSnapshot> profile,
                                                      CancellationToken token);

  std::shared_ptr<IPlayerProfileService> _inner;
  std::shared_ptr<IPlayerProfileLocalCacheStorage> _storage;
  IPlayerProfileServiceReadiness* _readiness;  // the inner service's, if it has one
};

}  // namespace pondero
