/*
 * Keeps the token pair in one file and renews it through the server. Each query reads the stored
 * pair anew, and a refresh reads the refresh token, asks the server and saves the answer over the
 * old pair. When a refresh fails the tokens are cleared and the error is passed on.
 */
#include "game/backend/auth/token_manager.h"

#include <fmt/format.h>

#include "game/backend/services/auth.h"

namespace pondero::backend {

TokenManager::TokenManager(FileStorage fileStorage, std::shared_ptr<ILogger> logger,
                           TokenApiProvider tokenApiProvider)
    : _fileStorage(std::move(fileStorage)),
      _logger(std::move(logger)),
      _tokenApiProvider(std::move(tokenApiProvider)) {}

TokenData TokenManager::TokenData() const {
  const std::string json = TokenDataJsonString();
  // A missing or unreadable file arrives here as an empty string and gives an empty pair, the same
  // as text that does not parse.
  if (json.empty()) return {};
  try {
    return backend::TokenData::FromJson(json);
  } catch (const JsonError& error) {
    _logger->LogError(fmt::format("Failed to deserialize token data: {}", error.what()));
    return {};
  }
}

void TokenManager::SaveTokenResponse(
    const std::optional<auth_api::TokenResponse>& tokenResponse) const {
  // A pair with one token missing is still stored: a refresh token alone is what it says, and an
  // empty access token counts as signed out wherever it is read.
  if (!tokenResponse) throw InvalidOperationError("The server's answer holds no tokens.");
  const backend::TokenData pair{tokenResponse->accessToken.value_or(""),
                                tokenResponse->refreshToken.value_or("")};
  _fileStorage.WriteData(TokenDataFileName, pair.ToJson());
  _logger->Log("TokenData is persisted successfully.");
}

Task<> TokenManager::RefreshTokens() const {
  const std::string refreshToken = TokenData().refreshToken;
  if (refreshToken.empty()) throw InvalidOperationError("No refresh token available");
  try {
    // Saving is inside the try as well, so an answer without tokens is handled like a refused
    // refresh.
    SaveTokenResponse(co_await _tokenApiProvider().GrantTokenByRefreshTokenAsync(refreshToken));
  } catch (const std::exception& error) {
    _logger->LogError(fmt::format("Failed to refresh tokens: {}", error.what()));
    ClearTokens();
    throw;
  }
}

Task<> TokenManager::EnsureValidToken() const {
  // Returns quietly when nobody is signed in, so callers must still ask IsAuthenticated
  // afterwards.
  if (!IsAuthenticated() || !IsTokenExpired()) co_return;
  _logger->LogWarning("Access Token expired, refreshing...");
  try {
    co_await RefreshTokens();
  } catch (const std::exception& error) {
    _logger->LogError(fmt::format("Failed to ensure valid token: {}", error.what()));
    // Needed for a missing refresh token, which RefreshTokens throws for before its own try and so
    // without clearing.
    ClearTokens();
    throw;
  }
}

}  // namespace pondero::backend
