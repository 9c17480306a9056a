#include "game/social/signin/provider_sign_in.h"

#include "engine/base/seam.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/social/facebook_service.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_log.h"
#include "platform/google_sign_in.h"
#include "platform/social_sdk.h"

namespace pondero {
namespace {

platform::ISocialSdk& Sdk() { return Seam<platform::ISocialSdk>(); }

}  // namespace

REGISTER_COMPONENT(GoogleSignInService);
REGISTER_COMPONENT(FacebookSignInService);

void GoogleSignInService::Init() { Persistent<GoogleSignInService>("GoogleSignInService"); }

std::string GoogleSignInService::WebClientId() {
  return SocialLoginGameBridge::GoogleWebClientId();
}

std::string GoogleSignInService::IosClientId() {
  return SocialLoginGameBridge::GoogleIosClientId();
}

void GoogleSignInService::SignIn(Callback successCallback, Callback failureCallback) {
  const std::string clientId = WebClientId();
  if (clientId.empty()) {
    SocialLoginLog::Error("[GoogleSignIn] Client ID is not configured; aborting sign-in.");
    if (failureCallback) failureCallback("Google Sign-In is not configured yet.");
    return;
  }
  _pending.Store(std::move(successCallback), std::move(failureCallback));
  const Ref<GoogleSignInService> self = this;
  Seam<platform::IGoogleSignIn>().Launch(
      clientId,
      [self](std::string idToken) {
        if (self) self->OnGoogleSignInSuccess(std::move(idToken));
      },
      [self](std::string error) {
        if (self) self->OnGoogleSignInFailed(std::move(error));
      });
}

void GoogleSignInService::OnGoogleSignInSuccess(std::string idToken) {
  const auto [onSuccess, onFailure] = _pending.Take();
  if (onSuccess) onSuccess(std::move(idToken));
}

void GoogleSignInService::OnGoogleSignInFailed(std::string errorMessage) {
  SocialLoginLog::Error("[GoogleSignIn] Sign-in failed: " + errorMessage);
  const auto [onSuccess, onFailure] = _pending.Take();
  if (onFailure) onFailure(std::move(errorMessage));
}

void FacebookSignInService::Init() { Persistent<FacebookSignInService>("FacebookSignInService"); }

void FacebookSignInService::SignIn(Callback success, Callback failure) {
  _pending.Store(std::move(success), std::move(failure));
  if (Sdk().IsInitialized()) return DoFBLogin();
  StartAndLogInAsync();
}

Task<> FacebookSignInService::StartAndLogInAsync() {
  bool started = false;
  try {
    started = co_await FacebookService::InitializeAsync();
  } catch (const std::exception& error) {
    SocialLoginLog::Error(fmt::format("[FacebookSignIn] The SDK start threw: {}: {}",
                                      ErrorTypeName(error), error.what()));
  }
  if (started && Sdk().IsInitialized()) {
    ApplyConsentToDataCollection();
    co_return DoFBLogin();
  }
  SocialLoginLog::Error("[FacebookSignIn] The SDK did not start; no login.");
  if (_pending.Failure()) _pending.Failure()("Facebook could not start.");
}

void FacebookSignInService::ApplyConsentToDataCollection() {
  if (TarvoConsentState::Current().AnalyticsAllowed()) return;
  try {
    Sdk().SetAutoLogAppEventsEnabled(false);
    Sdk().SetAdvertiserIdCollectionEnabled(false);
  } catch (const std::exception& error) {
    SocialLoginLog::Error(
        std::string("[FacebookSignIn] Could not switch Facebook data collection off: ") +
        error.what());
  }
}

void FacebookSignInService::DoFBLogin() {
  const Ref<FacebookSignInService> self = this;
  Sdk().LogInWithReadPermissions(
      {std::begin(ReadPermissions), std::end(ReadPermissions)},
      [self](std::optional<platform::SocialLoginResult> result) {
        if (!self) return;
        const auto [onSuccess, onFailure] = self->_pending.Take();
        const std::string token = Sdk().CurrentAccessToken();
        if (!result || !Sdk().IsLoggedIn() || result->isCancelled || token.empty()) {
          const std::string text = !result                  ? "Login failed"
                                   : result->isCancelled    ? "Login cancelled"
                                   : !result->error.empty() ? result->error
                                                            : "Login failed";
          SocialLoginLog::Error("[FacebookSignIn] Failed: " + text);
          if (onFailure) onFailure(text);
          return;
        }
        if (onSuccess) onSuccess(token);
      });
}

}  // namespace pondero
