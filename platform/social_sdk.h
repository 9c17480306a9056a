#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DataProcessingOptions {
  std::vector<std::string> options;
  int country = 0;
  int state = 0;
};

// How a login ended: cancelled by the player, or with an error text (empty when it went well).
struct SocialLoginResult {
  bool isCancelled = false;
  std::string error;
};

// The social network's SDK. It calls back on the main thread, on a later frame.
// Unwired, it never starts.
class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;

  virtual bool IsInitialized() const { return false; }
  // `onDone` also comes when the start failed; ask IsInitialized() then.
  virtual void Start(std::function<void()> onDone,
                     std::function<void(bool isGameShown)> onVisibilityChanged) {}
  virtual void ActivateApp() {}

  virtual void SetAutoLogAppEventsEnabled(bool enabled) {}
  virtual void SetAdvertiserIdCollectionEnabled(bool enabled) {}
  virtual void SetDataProcessingOptions(const DataProcessingOptions& options) {}
  // The same for the network's separate ad SDK, which needs no start.
  virtual void SetAdDataProcessingOptions(const DataProcessingOptions& options) {}

  // The player's login. The answer comes once, on a later frame; none means no result at all.
  virtual void LogInWithReadPermissions(
      std::vector<std::string> permissions,
      std::function<void(std::optional<SocialLoginResult>)> onResult) {
    onResult(std::nullopt);
  }
  virtual bool IsLoggedIn() const { return false; }
  // Empty without a logged-in player.
  virtual std::string CurrentAccessToken() const { return {}; }
};

}  // namespace platform
