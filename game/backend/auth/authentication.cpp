/*
 * Holds the current account object and joins its parts: file storage feeds the token and user
 * managers, and the service works through both and through the client factory. Init must run
 * before the static helpers are used, since they look the instance up at each call. Most work is
 * passed straight on; what is added here is the retry loop and the backup taken before linking.
 */
#include "game/backend/auth/authentication.h"

#include <fmt/format.h>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/backend/rest/transport.h"
#include "game/backend/services/auth.h"

namespace pondero::backend {
namespace {

struct Current {
  std::shared_ptr<Authentication> instance;
};

// The reference does not keep the instance alive, so it is used within one expression and not
// stored.
const Authentication& RequiredInstance() {
  if (const auto& instance = Global<Current>().instance) return *instance;
  throw InvalidOperationError("The backend has not been started. Call ApiUtil::Init first.");
}

}  // namespace

void Authentication::Init(const std::string& gameId, const std::filesystem::path& dataDirectory,
                          std::shared_ptr<ILogger> logger) {
  // Linking runs on a worker, which may read these shared values but not be the first to ask.
  GlobalConfiguration::Instance(Service::Auth);
  RetryConfiguration::Of(Service::Auth);
  OmitNullMembers(true);
  // The new object is complete before the assignment. If its constructor throws, for a blank game
  // ID or a missing folder, the former instance stays in place.
  Global<Current>().instance =
      std::make_shared<Authentication>(gameId, dataDirectory, std::move(logger));
}

std::shared_ptr<Authentication> Authentication::Instance() { return Global<Current>().instance; }

// The lambda captures nothing and finds the instance when called, so a provider handed out before
// a second Init reads the new account's token.
std::function<std::string()> Authentication::TokenProvider() {
  return [] { return RequiredInstance().AccessToken(); };
}

TextMap Authentication::GetApiKeyPrefix() {
  return RequiredInstance()._apiClientFactory.GetApiKeyPrefix();
}

// The factory captures this and the service keeps references to its sibling members, so the object
// must stay at one address and those members must be declared before the service.
Authentication::Authentication(const std::string& gameId,
                               const std::filesystem::path& dataDirectory,
                               std::shared_ptr<ILogger> logger)
    : _logger(logger ? std::move(logger) : std::make_shared<ConsoleLogger>()),
      _fileStorage(dataDirectory, _logger),
      _tokenManager(_fileStorage, _logger, [] { return auth_api::TokenControllerApi(); }),
      _userManager(_fileStorage, _logger),
      _apiClientFactory(gameId, [this] { return AccessToken(); }),
      _authenticationService(*_logger, _tokenManager, _userManager, _apiClientFactory) {
  // Runs once the members are built, so a bad data folder is reported before a blank game ID.
  if (IsBlank(gameId)) throw ArgumentError("Game ID cannot be null or empty.");
}

Task<> Authentication::EnsureAuthenticated(RegistrationRequest request,
                                           AuthenticationCallbacks callbacks) const {
  co_await _authenticationService.EnsureAuthenticated(std::move(request), std::move(callbacks));
}

Task<> Authentication::EnsureAuthenticatedWithRetry(RegistrationRequest request, int maxRetries,
                                                    int initialDelayMs,
                                                    AuthenticationCallbacks callbacks) const {
  // With 0 the loop below would have no end, because attempt starts at 1 and would never equal
  // maxRetries.
  if (maxRetries < 1) throw ArgumentError("Max retries must be greater than 0");
  if (initialDelayMs < 1) throw ArgumentError("Initial delay must be greater than 0");
  double delayMs = initialDelayMs;
  // With the defaults of 5 and 1000 the waits are 1000, 2000, 4000 and 8000 ms, and the fifth
  // failure is thrown without a wait.
  for (int attempt = 1;; ++attempt, delayMs *= 2) {
    try {
      // Both arguments are copied, as the next attempt needs them again. A failed registration is
      // not repeated: it goes to onError and the call returns normally, which ends the loop.
      co_return co_await EnsureAuthenticated(request, callbacks);
    } catch (const ArgumentError&) {
      throw;
    } catch (const SocialLoginStateException&) {
      throw;
    } catch (const std::exception& error) {
      if (attempt == maxRetries) {
        _logger->LogError(
            fmt::format("EnsureAuthenticated failed after {0} attempts. Last error: {1}",
                        maxRetries, error.what()));
        throw;
      }
      _logger->LogWarning(
          fmt::format("EnsureAuthenticated attempt {0} failed. Retrying in {1}ms. Error: {2}",
                      attempt, delayMs, error.what()));
    }
    // C++ does not allow co_await inside a catch handler, so the wait comes after it.
    co_await DelayRealtime(delayMs / 1000);
  }
}

Task<> Authentication::RegisterAnonymously(RegistrationRequest request) const {
  co_await _authenticationService.RegisterAnonymously(std::move(request));
}

Task<> Authentication::EnsureValidToken() const { co_await _tokenManager.EnsureValidToken(); }

bool Authentication::isUserLinked(const auth_api::SocialLoginRequest& socialLoginRequest) const {
  return _authenticationService.IsUserLinked(socialLoginRequest);
}

auth_api::User Authentication::LinkSocialUser(
    const auth_api::SocialLoginRequest& socialLoginRequest) const {
  // Must come first, because a successful link logs the present account out and saves another in
  // its place.
  BackupCredentials();
  return _authenticationService.LinkSocialUser(socialLoginRequest);
}

void Authentication::BackupCredentials() const {
  _tokenManager.Backup();
  _userManager.Backup();
}

void Authentication::RestoreCredentials() const {
  _tokenManager.Restore();
  _userManager.Restore();
}

}  // namespace pondero::backend
