#pragma once

#include "game/social/signin/pending_sign_in.h"

namespace pondero {

// Google's sign-in, through the device's own: it answers with an ID token.
class GoogleSignInService final : public SocialLoginSingleton<GoogleSignInService> {
 public:
  using Callback = PendingSignIn::Callback;

  // Makes the one instance, once a run.
  static void Init();
  static std::string WebClientId();
  static std::string IosClientId();

  // Returns at once; later one of the two is called, or neither if Google never answers.
  void SignIn(Callback successCallback, Callback failureCallback);
  // The device's answers.
  void OnGoogleSignInSuccess(std::string idToken);
  void OnGoogleSignInFailed(std::string errorMessage);

 private:
  PendingSignIn _pending;
};

// The social network's login, through its SDK: it answers with an access token.
class FacebookSignInService final : public SocialLoginSingleton<FacebookSignInService> {
 public:
  using Callback = PendingSignIn::Callback;
  static constexpr const char* ReadPermissions[] = {"public_profile", "email"};

  static void Init();

  void SignIn(Callback success, Callback failure);
  // Without analytics consent, the SDK that this service started collects nothing.
  void ApplyConsentToDataCollection();
  void DoFBLogin();

 private:
  Task<> StartAndLogInAsync();

  PendingSignIn _pending;
};

}  // namespace pondero
