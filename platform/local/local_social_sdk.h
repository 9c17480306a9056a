#pragma once

#include "engine/base/owner.h"
#include "platform/social_sdk.h"

namespace platform {

// A social network that only starts, as `socialSdk` says, and remembers what it has been told.
class LocalSocialSdk : public ISocialSdk, public engine::Owner {
 public:
  bool logsAppEvents = false;
  bool collectsAdvertiserId = false;
  DataProcessingOptions processing;
  DataProcessingOptions adProcessing;

  bool IsInitialized() const override { return _isInitialized; }
  void Start(std::function<void()> onDone, std::function<void(bool)> onVisibilityChanged) override;

  void SetAutoLogAppEventsEnabled(bool enabled) override { logsAppEvents = enabled; }
  void SetAdvertiserIdCollectionEnabled(bool enabled) override { collectsAdvertiserId = enabled; }
  void SetDataProcessingOptions(const DataProcessingOptions& options) override {
    processing = options;
  }
  void SetAdDataProcessingOptions(const DataProcessingOptions& options) override {
    adProcessing = options;
  }

  // The account card of this machine's accounts; `socialSdk.login` makes it cancel or fail.
  void LogInWithReadPermissions(
      std::vector<std::string> permissions,
      std::function<void(std::optional<SocialLoginResult>)> onResult) override;
  bool IsLoggedIn() const override { return !_accessToken.empty(); }
  std::string CurrentAccessToken() const override { return _accessToken; }

 private:
  bool _isInitialized = false;
  std::string _accessToken;
};

}  // namespace platform
