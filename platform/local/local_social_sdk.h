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

 private:
  bool _isInitialized = false;
};

}  // namespace platform
