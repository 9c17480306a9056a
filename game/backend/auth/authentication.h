#pragma once

#include <filesystem>
#include <memory>

#include "engine/base/owner.h"
#include "game/backend/auth/authentication_service.h"

namespace pondero::backend {

// The device's account: registers it, keeps its tokens fresh and links it to a social sign-in.
// All state lies in files. Its tasks keep it alive, so it may be replaced while they run.
class Authentication : public Owner {
 public:
  // Makes the instance, or replaces it. Without a logger it writes to the console.
  static void Init(const std::string& gameId, const std::filesystem::path& dataDirectory,
                   std::shared_ptr<ILogger> logger = {});
  // Null before Init.
  static std::shared_ptr<Authentication> Instance();
  // These two follow the instance, and throw InvalidOperationError while there is none.
  static std::function<std::string()> TokenProvider();
  static TextMap GetApiKeyPrefix();

  Authentication(const std::string& gameId, const std::filesystem::path& dataDirectory,
                 std::shared_ptr<ILogger> logger);

  bool HasUser() const { return _userManager.HasUser(); }
  bool Authenticated() const { return _tokenManager.IsAuthenticated(); }
  std::string AccessToken() const { return _tokenManager.AccessToken(); }
  auth_api::User User() const { return _userManager.CurrentUser(); }
  backend::TokenData Tokens() const { return _tokenManager.TokenData(); }
  std::optional<SocialProvider> StoredSocialProvider() const {
    return _userManager.GetSocialProvider();
  }

  Task<> EnsureAuthenticated(RegistrationRequest request,
                             AuthenticationCallbacks callbacks = {}) const;
  // Repeats a failed attempt, waiting twice as long each time.
  Task<> EnsureAuthenticatedWithRetry(RegistrationRequest request, int maxRetries = 5,
                                      int initialDelayMs = 1000,
                                      AuthenticationCallbacks callbacks = {}) const;
  Task<> RegisterAnonymously(RegistrationRequest request) const;
  Task<> EnsureValidToken() const;

  // These two wait for the server: call them on a worker.
  bool isUserLinked(const auth_api::SocialLoginRequest& socialLoginRequest) const;
  auth_api::User LinkSocialUser(const auth_api::SocialLoginRequest& socialLoginRequest) const;

  void SaveUser(const auth_api::User& user) const { _userManager.SaveUser(user); }
  void Logout() const { _authenticationService.Logout(); }
  void BackupCredentials() const;
  void RestoreCredentials() const;

 private:
  std::shared_ptr<ILogger> _logger;
  FileStorage _fileStorage;
  TokenManager _tokenManager;
  UserManager _userManager;
  ApiClientFactory _apiClientFactory;
  AuthenticationService _authenticationService;
};

}  // namespace pondero::backend
