/*
 * Wraps another profile service and keeps the device's copy in step with it. A read asks the inner
 * service first: a success updates the copy, and a failure falls back on it. An update goes
 * through the inner service, and only its success touches the copy and raises ProfileUpdated.
 * Exceptions from the cache storage are logged and go no further, so a failing cache does not
 * spoil an answer the backend has given.
 */
#include "game/social/profile/cached_player_profile_service.h"

namespace pondero {

CachedPlayerProfileService::CachedPlayerProfileService(
    std::shared_ptr<IPlayerProfileService> innerService,
    std::shared_ptr<IPlayerProfileLocalCacheStorage> localCacheStorage)
    : _inner(std::move(innerService)), _storage(std::move(localCacheStorage)) {
  if (!_inner) throw ArgumentError("innerService");
  if (!_storage) throw ArgumentError("localCacheStorage");
  // Null when the inner service does not report readiness; IsReady then answers true. The plain
  // pointer stays valid because _inner holds the same object.
  _readiness = dynamic_cast<IPlayerProfileServiceReadiness*>(_inner.get());
}

CachedPlayerProfileService::~CachedPlayerProfileService() = default;

Subscription CachedPlayerProfileService::OnReady(const Owner& owner,
                                                 std::function<void()> handler) {
  if (_readiness) return _readiness->OnReady(owner, std::move(handler));
  // With nothing to wait for, the handler runs before this returns, and the empty subscription has
  // nothing to end.
  handler();
  return {};
}

Task<PlayerProfileOperationResult> CachedPlayerProfileService::GetProfileAsync(
    CancellationToken token) {
  PlayerProfileOperationResult backend = co_await ReadInnerProfileAsync(token);
  if (backend.IsSuccess()) {
    // A success with an incomplete profile is still returned as it is, but it removes the copy.
    co_await UpdateLocalCacheFromAuthoritativeResultAsync(backend.Profile(), token);
    co_return backend;
  }
  if (const auto cached = co_await TryLoadCompleteLocalCacheAsync(token)) {
    // The source tells the caller that this success came from the device and not from the backend.
    co_return PlayerProfileOperationResult::Success(cached,
                                                    PlayerProfileOperationSource::LocalCache);
  }
  // Without a usable copy the caller gets the backend's own failure.
  co_return backend;
}

Task<PlayerProfileOperationResult> CachedPlayerProfileService::UpdateProfileAsync(
    std::string displayName, int avatarIndex, CancellationToken token) {
  // Not guarded as the read is: an exception from the inner service reaches the caller, and the
  // copy stays as it was.
  PlayerProfileOperationResult result =
      co_await _inner->UpdateProfileAsync(std::move(displayName), avatarIndex, token);
  if (result.IsSuccess()) {
    co_await UpdateLocalCacheFromAuthoritativeResultAsync(result.Profile(), token);
    // Raised after the attempt to update the copy. The dereference relies on a success carrying a
    // profile.
    ProfileUpdated(*result.Profile());
  }
  co_return result;
}

Task<PlayerProfileOperationResult> CachedPlayerProfileService::ReadInnerProfileAsync(
    CancellationToken token) {
  try {
    co_return co_await _inner->GetProfileAsync(token);
  } catch (const CancelledError&) {
    // A cancelled read must stay cancelled; turned into a Failure, it would send GetProfileAsync
    // on to the cache.
    throw;
  } catch (const std::exception& error) {
    Log::Warning("Player Profile backend read threw unexpectedly. Trying local cache. {}",
                 error.what());
    co_return PlayerProfileOperationResult::Failure(error.what());
  }
}

Task<std::optional<PlayerProfileSnapshot>>
CachedPlayerProfileService::TryLoadCompleteLocalCacheAsync(CancellationToken token) {
  try {
    const std::optional<PlayerProfileSnapshot> cached = co_await _storage->LoadAsync(token);
    // An incomplete copy counts as none, since it could not pass the gate anyway.
    if (cached && cached->IsComplete()) co_return cached;
  } catch (const std::exception& error) {
    Log::Warning("Failed to read Player Profile local cache. {}", error.what());
  }
  co_return std::nullopt;
}

// The device's copy follows the backend: a complete profile replaces it, an incomplete one ends it.
Task<> CachedPlayerProfileService::UpdateLocalCacheFromAuthoritativeResultAsync(
    std::optional<PlayerProfileSnapshot> profile, CancellationToken token) {
  try {
    if (profile && profile->IsComplete()) {
      co_await _storage->SaveAsync(profile, token);
    } else {
      co_await _storage->ClearAsync(token);
    }
  } catch (const std::exception& error) {
    Log::Warning("Failed to update Player Profile local cache. {}", error.what());
  }
}

}  // namespace pondero
