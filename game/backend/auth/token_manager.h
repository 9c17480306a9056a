#pragma once

#include <functional>

#include "engine/async/task.h"
#include "game/backend/auth/file_storage.h"
#include "game/backend/auth/token_data.h"

namespace pondero::backend {

namespace auth_api {
struct TokenResponse;
class TokenControllerApi;
}  // namespace auth_api

// Owns the token file. Nothing is cached, so no reader ever sees a stale token.
// Its tasks need it to stay alive; Authentication sees to that.
class TokenManager {
 public:
  using TokenApiProvider = std::function<auth_api::TokenControllerApi()>;
  static constexpr const char* TokenDataFileName = "tokenData.dat";
  static constexpr const char* BackupTokenDataFileName = "backupTokenData.dat";

  TokenManager(FileStorage fileStorage, std::shared_ptr<ILogger> logger,
               TokenApiProvider tokenApiProvider);

  backend::TokenData TokenData() const;
  std::string AccessToken() const { return TokenData().accessToken; }
  bool IsAuthenticated() const { return !AccessToken().empty(); }
  std::string TokenDataJsonString() const { return _fileStorage.ReadData(TokenDataFileName); }

  bool IsTokenExpired() const { return IsTokenExpired(DateTime::UtcNow(), AccessToken()); }
  bool IsRefreshTokenExpired() const {
    return IsTokenExpired(DateTime::UtcNow(), TokenData().refreshToken);
  }
  static bool IsTokenExpired(DateTime dateTime, std::string_view token) {
    return backend::TokenData::IsExpired(dateTime, token);
  }

  void SaveTokenResponse(const std::optional<auth_api::TokenResponse>& tokenResponse) const;
  // These two delete the tokens when they fail, so that the next attempt registers anew.
  Task<> RefreshTokens() const;
  Task<> EnsureValidToken() const;

  void ClearTokens() const { _fileStorage.DeleteFile(TokenDataFileName); }
  void Backup() const { _fileStorage.Copy(TokenDataFileName, BackupTokenDataFileName); }
  void Restore() const { _fileStorage.Copy(BackupTokenDataFileName, TokenDataFileName); }

 private:
  FileStorage _fileStorage;
  std::shared_ptr<ILogger> _logger;
  TokenApiProvider _tokenApiProvider;
};

}  // namespace pondero::backend
