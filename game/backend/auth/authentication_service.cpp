/*
 * Decides whether the stored account can be used, and otherwise registers the device or links it
 * to a social sign-in. It keeps no account state itself: tokens and user are read and saved
 * through the two managers, and a fresh client is made for each request. Registering and linking
 * both check the server's whole answer before anything stored is changed, then save the tokens
 * first and the user second.
 */
#include "game/backend/auth/authentication_service.h"

#include <fmt/format.h>

#include "game/backend/services/auth.h"

namespace pondero::backend {
namespace {

using namespace auth_api;  // NOLINT(google-build-using-namespace)

// Works for both kinds of request because each has an optional deviceId; a missing one gives an
// empty string.
std::string DeviceIdOf(const RegistrationRequest& request) {
  return std::visit([](const auto& kind) { return kind.deviceId.value_or(""); }, request);
}

std::string DescribeDevice(const RegistrationRequest& request) {
  // Null for a request without advertising IDs, so the text is then just "DeviceId (abc)", with no
  // VendorAdId part.
  const auto* withAdIds = std::get_if<UserRegistrationRequest>(&request);
  return fmt::format("DeviceId ({})", DeviceIdOf(request)) +
         (withAdIds ? fmt::format(", VendorAdId ({})", withAdIds->vendorAdId.value_or("")) : "");
}

// Not a coroutine itself: it picks the call that fits the request's kind and hands its task back,
// so both arguments must outlive the await in the caller.
Task<std::optional<UserResponse>> CreateUser(const UserRestControllerApi& api,
                                             const RegistrationRequest& request) {
  if (const auto* withAdIds = std::get_if<UserRegistrationRequest>(&request))
    return api.CreateByDeviceIdAsync(*withAdIds);
  return api.CreateByDeviceIdWithoutAdIdsAsync(
      std::get<UserRegistrationWithoutAdIdsRequest>(request));
}

}  // namespace

Task<> AuthenticationService::EnsureAuthenticated(RegistrationRequest request,
                                                  AuthenticationCallbacks callbacks) const {
  const std::optional<SocialProvider> provider = _userManager.GetSocialProvider();
  // Checked before the refresh and the registration below. If a linked account fell through to
  // them, an anonymous user could be saved over it.
  if (provider && _tokenManager.IsRefreshTokenExpired()) {
    throw SocialLoginStateException(*provider, "RefreshToken expired, please login again");
  }
  // Stands outside the try, so a failed refresh reaches the caller as an exception and neither
  // callback runs.
  co_await _tokenManager.EnsureValidToken();
  // Asked only after the refresh, so it judges the tokens as they are now. False here means that
  // the device has to be registered.
  if (_tokenManager.IsAuthenticated()) {
    _logger.Log("AccessToken is valid and user is authenticated successfully, launching...");
    if (callbacks.callback) callbacks.callback();
    co_return;
  }
  // Nothing is rethrown from here: after a failed registration the task ends normally and only
  // onError and the log tell of it. An exception from the success callback below takes the same
  // way.
  try {
    _logger.Log("Could not found valid AccessToken, logging in as anonymous user with DeviceId: " +
                DeviceIdOf(request));
    co_await RegisterAnonymously(request);
    if (callbacks.callback) callbacks.callback();
  } catch (const std::exception& error) {
    _logger.LogError(fmt::format("Anonymous Login Error: {}", error.what()));
    if (callbacks.onError) callbacks.onError(error);
  }
}

Task<> AuthenticationService::RegisterAnonymously(RegistrationRequest request) const {
  try {
    // The temporary client lives until the whole co_await expression is done, and so for as long
    // as the request runs.
    const std::optional<UserResponse> answer =
        co_await CreateUser(_apiClientFactory.CreateUserApi(), request);
    if (!answer || !answer->user) {
      throw UserCreationException(
          "UserApi.CreateAsync() rest call returned HttpStatus.OK, but returned user data is null "
          "or it could not be deserialized.",
          request);
    }
    // Without an access token the device is not signed in, so this is no success to report.
    if (!answer->token || answer->token->accessToken.value_or("").empty()) {
      throw InvalidOperationError("The server's answer holds no access token.");
    }
    _logger.Log(fmt::format(
        "Anonymous User registration is successful. Access and refresh tokens are granted for "
        "user: ID ({0}) , Username ({1}), {2}",
        answer->user->id.ToString(), answer->user->username.value_or(""), DescribeDevice(request)));
    _tokenManager.SaveTokenResponse(answer->token);
    _userManager.SaveUser(*answer->user);
  } catch (const ApiError& error) {
    // Caught apart from other errors because only this type carries a status code and a response
    // to log. The rethrow leaves the reporting to the caller.
    _logger.LogError(
        fmt::format("API error during anonymous login: {0}, status code: {1}, response: {2}",
                    error.what(), error.statusCode, error.responseContent));
    throw;
  }
}

bool AuthenticationService::IsUserLinked(const SocialLoginRequest& socialLoginRequest) const {
  return _apiClientFactory.CreateSocialLoginApi().SocialUserLinked(socialLoginRequest);
}

User AuthenticationService::LinkSocialUser(const SocialLoginRequest& socialLoginRequest) const {
  // Checked before any request is sent, since the provider is dereferenced below, both for the log
  // and for saving the user.
  if (!socialLoginRequest.provider) {
    throw ArgumentError(
        "SocialLoginRequest.Provider is null, a social login provider is required to link a user.");
  }
  const std::string provider = NameOf(*socialLoginRequest.provider);
  const std::optional<UserResponse> answer =
      _apiClientFactory.CreateSocialLoginApi().LinkUser(socialLoginRequest);
  // Checked before logging out, so that the present account survives a bad answer.
  if (!answer || !answer->user || !answer->token ||
      answer->token->accessToken.value_or("").empty()) {
    throw InvalidOperationError("The server's answer to linking holds no user or no tokens.");
  }
  // Logged before Logout, while the user manager still holds the account that is being replaced.
  _logger.Log(fmt::format("Linked ({0}) user with social login provider: {1}",
                          _userManager.CurrentUser().deviceId.value_or(""), provider));
  _logger.Log(fmt::format("User linked to: {0} with {1}", answer->user->ToString(), provider));
  _logger.Log("Logging out current user");
  // Has to come before the two saves; after them it would clear the account just linked.
  Logout();
  _logger.Log("Saving token and user data of linked user");
  _tokenManager.SaveTokenResponse(answer->token);
  _userManager.SaveUserWithSocialProvider(*answer->user, *socialLoginRequest.provider);
  _logger.Log(
      fmt::format("User and TokenData is persisted successfully for ({0}) login, future requests "
                  "will be made with new AccessToken",
                  provider));
  // Taken from the user manager and not from the answer, so the caller gets the user as it is now
  // held.
  return _userManager.CurrentUser();
}

void AuthenticationService::Logout() const {
  _tokenManager.ClearTokens();
  _userManager.ClearUserData();
}

}  // namespace pondero::backend
