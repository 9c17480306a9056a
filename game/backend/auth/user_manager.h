#pragma once

#include <mutex>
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

  // The default user stands in when none is stored. What the file says now is the answer, also
  // when it was written beside this manager a moment ago: it is read again unless a look at it
  // vouches that it has not changed since it was last read, as many ask several times a frame.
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
  // Shared by the copies of a manager, as they read the same file.
  struct Read {
    std::mutex mutex;
    std::optional<auth_api::User> user;
    FileStorage::Look look;
  };

  FileStorage _fileStorage;
  std::shared_ptr<ILogger> _logger;
  std::shared_ptr<Read> _lastRead = std::make_shared<Read>();
};

}  // namespace pondero::backend
