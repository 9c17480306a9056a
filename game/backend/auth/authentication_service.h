#pragma once

#include <functional>

#include "game/backend/auth/api_client_factory.h"
#include "game/backend/auth/auth_errors.h"
#include "game/backend/auth/token_manager.h"
#include "game/backend/auth/user_manager.h"

namespace pondero::backend {

struct AuthenticationCallbacks {
  std::function<void()> callback;                      // the device has a valid token
  std::function<void(const std::exception&)> onError;  // it had none, and registering failed
};

// The steps of getting, linking and dropping an account. Its parts belong to Authentication.
class AuthenticationService {
 public:
  AuthenticationService(ILogger& logger, const TokenManager& tokenManager,
                        const UserManager& userManager, const ApiClientFactory& apiClientFactory)
      : _logger(logger),
        _tokenManager(tokenManager),
        _userManager(userManager),
        _apiClientFactory(apiClientFactory) {}

  // One attempt. A failed refresh fails it; a failed registration is only reported.
  Task<> EnsureAuthenticated(RegistrationRequest request, AuthenticationCallbacks callbacks) const;
  Task<> RegisterAnonymously(RegistrationRequest request) const;

  bool IsUserLinked(const auth_api::SocialLoginRequest& socialLoginRequest) const;
  auth_api::User LinkSocialUser(const auth_api::SocialLoginRequest& socialLoginRequest) const;
  void Logout() const;

 private:
  ILogger& _logger;
  const TokenManager& _tokenManager;
  const UserManager& _userManager;
  const ApiClientFactory& _apiClientFactory;
};

}  // namespace pondero::backend
