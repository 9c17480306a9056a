/*
 * Keeps the current user as JSON text in one file and the linked social provider as a name in
 * another. Reads of the user go through a parsed copy that is reused while a look at the file
 * vouches for it. Saving and clearing touch just the files and leave that copy alone, so the next
 * read has to notice the change by its look. User text that is empty, null or malformed becomes
 * the default user instead of an error.
 */
#include "game/backend/auth/user_manager.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "game/backend/wire/codec.h"

namespace pondero::backend {

using auth_api::User;

UserManager::UserManager(FileStorage fileStorage, std::shared_ptr<ILogger> logger)
    : _fileStorage(std::move(fileStorage)), _logger(std::move(logger)) {}

User UserManager::CurrentUser() const {
  const std::lock_guard lock(_lastRead->mutex);
  // Looked at before it is read: a change in between is newer than the look, and shows at the next.
  const FileStorage::Look look = _fileStorage.LookAt(UserDataFileName);
  // Before the first read there is no user to return, so the look is compared only once one is
  // held.
  if (!_lastRead->user || !_lastRead->look.Vouches(look)) {
    _lastRead->user = DeserializeUserDataWithFallback(_fileStorage.ReadData(UserDataFileName));
    _lastRead->look = look;
  }
  return *_lastRead->user;
}

std::optional<SocialProvider> UserManager::GetSocialProvider() const {
  const std::string name = _fileStorage.ReadData(SocialProviderFileName);
  if (const auto number = WireEnumOf(SocialProvider()).ParseName(Trim(name)))
    return SocialProvider(*number);
  _logger->LogWarning("Unexpected error getting user data: no social provider is stored.");
  return std::nullopt;
}

void UserManager::SaveUser(const User& user) const {
  _fileStorage.WriteData(UserDataFileName, WriteValue(user).Dump());
}

void UserManager::SaveUserWithSocialProvider(const User& user,
                                             SocialProvider socialLoginProvider) const {
  SaveUser(user);
  _fileStorage.WriteData(SocialProviderFileName, NameOf(socialLoginProvider));
}

void UserManager::ClearUserData() const {
  _fileStorage.DeleteFile(UserDataFileName);
  _fileStorage.DeleteFile(SocialProviderFileName);
}

User UserManager::DeserializeUserDataWithFallback(std::string_view userDataJson) const {
  if (userDataJson.empty()) {
    _logger->Log("User data not found, returning default user.");
    return CreateDefaultUser();
  }
  try {
    // JSON that parses but holds no user falls through to the same default as a JsonError does;
    // just the log tells them apart.
    if (const std::optional<User> user = ReadText<User>(userDataJson)) return *user;
    _logger->LogWarning("Deserialized user is null, returning default user.");
  } catch (const JsonError& error) {
    _logger->LogError(fmt::format("Failed to deserialize user data: {}", error.what()));
  }
  return CreateDefaultUser();
}

User UserManager::CreateDefaultUser() {
  return {.username = "username", .deviceId = "user-device-id", .vendorAdId = "user-vendor-ad-id"};
}

}  // namespace pondero::backend
