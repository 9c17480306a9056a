#include "game/sdk/privacy/stored_files.h"

#include <fnmatch.h>

#include <algorithm>
#include <string>

#include "game/backend/auth/token_manager.h"
#include "game/backend/auth/user_manager.h"
#include "platform/local/local_notifications.h"
#include "platform/services/backend/local_backend.h"

namespace pondero {
namespace {

using backend::TokenManager;
using backend::UserManager;

// A feature that stores a file of its own adds a row.
constexpr const char* kNames[] = {
    "settings.db",
    TokenManager::TokenDataFileName,
    TokenManager::BackupTokenDataFileName,
    UserManager::UserDataFileName,
    UserManager::BackupUserDataFileName,
    UserManager::SocialProviderFileName,
    "backend.db",
    "tournament.db",
    "backend-downloads",
    "level-cache",
    "analytics.jsonl",
    "breadcrumbs.jsonl",
    "store_owned.json",
    platform::LocalNotifications::kFile,
    "games_service.json",
    "Cinematics",
    "CrossPromo",
    platform::services::LocalBackend::kDeviceKeyFile,
    "browser.txt",
};

// Each has a .dat and a .bkp file.
constexpr const char* kSaveFiles[] = {"WalletSaveData",    "LocalSaveData",   "SettingsSaveData",
                                      "IAPOffersSaveData", "_Countdown_Meta", "Countdown_*"};

// What may lie beside a file: a log's older half, a database's journal, its good or damaged copy,
// and the rest of a write that was cut short.
constexpr const char* kEndings[] = {"",      ".1",           "-journal",         ".damaged",
                                    ".good", ".part-??????", ".good.part-??????"};

}  // namespace

bool IsWrittenByTheGame(std::string_view name) {
  const auto matches = [name = std::string(name)](const std::string& pattern) {
    return std::ranges::any_of(kEndings, [&](const char* ending) {
      return fnmatch((pattern + ending).c_str(), name.c_str(), 0) == 0;
    });
  };
  return std::ranges::any_of(kNames, matches) ||
         std::ranges::any_of(kSaveFiles, [&](const std::string& store) {
           return matches(store + ".dat") || matches(store + ".bkp");
         });
}

}  // namespace pondero
