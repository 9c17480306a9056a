#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "game/libs/prelude.h"

namespace pondero {

// The player's privacy rights: their id, and the deletion of their data.
class TarvoPrivacy {
 public:
  static constexpr int GameHookTimeout = 15;  // seconds

  // The steps of a deletion that a host may replace.
  struct Hooks {
    AsyncFn<Guid()> CreateDeletionRequest = &CreateDeletionRequestOnBackend;
    AsyncFn<> DeleteGameDataAsync;
    std::function<void()> EraseThirdPartyData = &EraseThirdPartyDataOnDevice;
    std::optional<std::filesystem::path> DataRoot;
    std::optional<std::string> UserIdOverride;
  };
  static Hooks& GetHooks();

  // Nothing before the backend session has begun.
  static std::optional<std::string> UserId();
  static void CopyUserIdToClipboard();

  // False when the backend did not take the request; nothing is deleted then. After true, restart
  // the app. A second call joins the deletion under way.
  static Task<bool> DeleteMyDataAsync();
  static void RestartApp();

 private:
  static Task<bool> RunDeletionAsync();
  static Task<Guid> CreateDeletionRequestOnBackend();
  static void EraseThirdPartyDataOnDevice();
};

}  // namespace pondero
