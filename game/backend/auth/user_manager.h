#pragma once

#include <optional>

#include "game/backend/auth/file_storage.h"
#include "game/backend/services/auth_records.h"

namespace pondero::backend {

using SocialProvider = auth_api::SocialLoginRequest::ProviderEnum;

// Owns the files of the current user and of the social provider that it is linked to.
class UserManager {
 public:
  static constexpr const char* UserDataFileName = "user.dat";
  static constexpr const char* BackupUserDataFileName = "backupUser.dat";
  static constexpr const char* SocialProviderFileName = "socialProvider.dat";

  UserManager(FileStorage fileStorage, std::shared_ptr<ILogger> logger);

  // The default user stands in when none is stored. The file is read on every call, so that a
  // user written by anyone, also beside this manager, is seen at once.
  auth_api::User CurrentUser() const;
  bool HasUser() const { return !CurrentUser().id.IsEmpty(); }
  std::optional<SocialProvider> GetSocialProvider() const;

  void SaveUser(const auth_api::User& user) const;
  void SaveUserWithSocialProvider(const auth_api::User& user,
                                  SocialProvider socialLoginProvider) const;
  void ClearUserData() const;
  void Backup() const { _fileStorage.Copy(UserDataFileName, BackupUserDataFileName); }
  void Restore() const { _fileStorage.Copy(BackupUserDataFileName, UserDataFileName); }

  auth_api::User DeserializeUserDataWithFallback(std::string_view userDataJson) const;
  static auth_api::User CreateDefaultUser();

 private:
  FileStorage _fileStorage;
  std::shared_ptr<ILogger> _logger;
};

}  // namespace pondero::backend
