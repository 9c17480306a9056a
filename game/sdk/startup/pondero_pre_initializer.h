#pragma once

#include <filesystem>

#include "game/sdk/startup/app_pre_initializer.h"

namespace pondero {

// What the cash-rewards link must bind before the SDKs start.
class ICashLinkBindings {
 public:
  virtual ~ICashLinkBindings() = default;

  virtual void BindAcquisitionOfferIds() {}
  virtual void BindThirdPartyConsent() {}
};

// Watches the backend's sign-in for a social session that has run out.
class IExpiredSocialSessionDetector {
 public:
  virtual ~IExpiredSocialSessionDetector() = default;

  virtual void PrepareForAuth(const std::filesystem::path& dataFolder) {}
  virtual void AfterAuth() {}
};

// Ties the game's own services to the SDK layer. It never waits.
class PonderoPreInitializer : public AppPreInitializerBehaviourBase {
 public:
  static constexpr int DEVICE_MODEL_LOG_DELAY_MS = 10'000;

  Task<> InitializeAsync() override;

 private:
  void OnFirebaseInitialized();
  void LogDeviceModelLater();
};

}  // namespace pondero
