/*
 * Reads and writes the profile through the backend client and turns answers and exceptions into
 * operation results. A read is answered from the memory copy if there is one; otherwise it needs
 * the backend's services, as a write does. A change of sign-in drops the copy and the client and
 * raises _account, which requests compare before and after waiting. Readiness is passed on from
 * the backend's event to the handlers in _ready.
 */
#include "game/social/profile/tarvo_player_profile_service.h"

#include "game/backend/api_util.h"
#include "game/backend/session/tarvo_api.h"
#include "game/social/signin/social_login_service.h"

namespace pondero {
namespace {

constexpr const char* kNotReady = "Profile backend is not ready.";

std::string FullText(const std::exception& error) {
  return ErrorTypeName(error) + ": " + error.what();
}

}  // namespace

TarvoPlayerProfileService::TarvoPlayerProfileService() {
  SubscribeForReadiness();
  On(SocialLoginService::LinkStateChanged, [this] { OnLinkStateChanged(); });
}

bool TarvoPlayerProfileService::IsReady() { return TarvoApi::IsServicesCreated(); }

Subscription TarvoPlayerProfileService::OnReady(const Owner& owner, std::function<void()> handler) {
  // A ready backend needs no subscription, so the handler runs inside this call and the caller
  // gets an empty one.
  if (IsReady()) {
    handler();
    return {};
  }
  Subscription subscription = _ready.Subscribe(owner, std::move(handler));
  // Does nothing while the constructor's subscription is active; it matters once that has been
  // cancelled, as Dispose does.
  SubscribeForReadiness();
  return subscription;
}

void TarvoPlayerProfileService::SubscribeForReadiness() {
  if (IsReady() || _servicesCreated.IsActive()) return;
  _servicesCreated = On(TarvoApi::ServicesCreated, [this] { OnTarvoServicesCreated(); });
}

void TarvoPlayerProfileService::OnTarvoServicesCreated() {
  _servicesCreated.Cancel();
  _ready();
}

// Runs again from the destructor after the runtime has called it, so its steps have to bear
// repeating.
void TarvoPlayerProfileService::Dispose() {
  _servicesCreated.Cancel();
  _ready.Clear();
  ProfileUpdated.Clear();
}

// The copy and the client belong to the account that was signed in: a new account has its own.
void TarvoPlayerProfileService::OnLinkStateChanged() {
  _memoryCopy.reset();
  _profileApi.reset();
  // Marks requests already under way as belonging to the previous account.
  ++_account;
}

const backend::profile_api::ProfileRestControllerApi& TarvoPlayerProfileService::ProfileApi() {
  if (!_profileApi) _profileApi.emplace(ApiUtil::ProfileApi());
  return *_profileApi;
}

// A missing answer or name becomes an empty name, which makes the snapshot incomplete rather than
// the read a failure.
PlayerProfileSnapshot TarvoPlayerProfileService::MapProfile(const std::optional<Profile>& profile) {
  if (!profile) return PlayerProfileSnapshot::Empty();
  return {profile->displayName.value_or(""), profile->avatarIconIndex};
}

// Only the name and avatar index vary; the other fields go out with the same values on every save.
// A negative index is sent as 0.
TarvoPlayerProfileService::Profile TarvoPlayerProfileService::UpdateBody(
    const std::string& displayName, int avatarIndex) {
  return Profile{.displayName = displayName,
                 .avatarIconUrl = "",
                 .gender = Profile::GenderEnum::UNKNOWN,
                 .age = 0,
                 .region = backend::RegionEnum::WORLDWIDE,
                 .platform = ResolvePlatform(),
                 .avatarIconIndex = std::max(0, avatarIndex),
                 .backgroundIndex = 0,
                 .frameIndex = 0,
                 .data = std::map<std::string, backend::JsonMap>{}};
}

Task<PlayerProfileOperationResult> TarvoPlayerProfileService::GetProfileAsync(
    CancellationToken token) {
  // Comes before the readiness check, so a kept copy is returned even when the services do not
  // exist. An empty profile is kept too, and is not asked for again until the copy is dropped.
  if (_memoryCopy) {
    co_return PlayerProfileOperationResult::Success(_memoryCopy,
                                                    PlayerProfileOperationSource::Memory);
  }
  if (!IsReady()) co_return PlayerProfileOperationResult::Failure(kNotReady);
  try {
    const int account = _account;
    // A copy of the client, not a reference: OnLinkStateChanged may reset _profileApi while the
    // request is waiting.
    const auto api = ProfileApi();
    const std::optional<Profile> answer = co_await api.GetAsync(token);
    PlayerProfileSnapshot snapshot = MapProfile(answer);
    // An answer for an account that was left meanwhile is not kept for the new one.
    if (account == _account) _memoryCopy = snapshot;
    co_return PlayerProfileOperationResult::Success(snapshot,
                                                    PlayerProfileOperationSource::Backend);
  } catch (const std::exception& error) {
    _profileApi.reset();  // the next request carries the token of its moment
    Log::Error("{0} failed to get profile: {1}", "TarvoPlayerProfileService", FullText(error));
    co_return PlayerProfileOperationResult::Failure(error.what());
  }
}

Task<PlayerProfileOperationResult> TarvoPlayerProfileService::UpdateProfileAsync(
    std::string displayName, int avatarIndex, CancellationToken token) {
  // Checked here as well as in the popup, so that other callers cannot send an incomplete name
  // either; such a name fails before a request is made.
  const std::string name = PlayerProfileValidator::SanitizeDisplayName(displayName);
  if (!PlayerProfileValidator::IsComplete(name)) {
    co_return PlayerProfileOperationResult::Failure("Display name is incomplete.");
  }
  if (!IsReady()) co_return PlayerProfileOperationResult::Failure(kNotReady);
  try {
    const int account = _account;
    const auto api = ProfileApi();
    const std::optional<Profile> answer =
        co_await api.UpdateAsync(UpdateBody(name, avatarIndex), token);
    PlayerProfileSnapshot snapshot = MapProfile(answer);
    // If the request began at _account 3 and a sign-in made it 4, the copy is left alone, yet the
    // caller still gets the answer.
    if (account == _account) _memoryCopy = snapshot;
    ProfileUpdated(snapshot);
    co_return PlayerProfileOperationResult::Success(snapshot,
                                                    PlayerProfileOperationSource::Backend);
  } catch (const std::exception& error) {
    // As in GetProfileAsync, a failed request also drops the client, so the next one builds it
    // anew.
    _profileApi.reset();
    Log::Error("{0} failed to update profile: {1}", "TarvoPlayerProfileService", FullText(error));
    co_return PlayerProfileOperationResult::Failure(error.what());
  }
}

}  // namespace pondero
