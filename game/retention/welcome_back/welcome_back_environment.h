#pragma once

#include "game/economy/rewards/event_reward.h"
#include "game/retention/welcome_back/welcome_back_config.h"

namespace pondero {

// What the welcome-back gift asks of the sign-in and the cloud save, which stand higher. Unwired,
// no account is linked and nothing holds the progress.
class IWelcomeBackSocial {
 public:
  virtual ~IWelcomeBackSocial() = default;
  virtual bool IsLinked() { return false; }
  virtual bool IsSocialLoginBusy() { return false; }
  // Busy, or a restore's reload pending, or the progress sync holding the progress.
  virtual bool IsSocialLoginHolding() { return false; }
  // The cloud save marks itself changed and uploads.
  virtual void MarkProgressChanged() {}
};

// Everything the service reads of the game, and all it does to it.
class IWelcomeBackEnvironment {
 public:
  virtual ~IWelcomeBackEnvironment() = default;
  virtual WelcomeBackConfig Config() = 0;
  virtual bool IsRemoteConfigFetched() = 0;
  virtual bool IsClockTrusted() = 0;
  virtual DateTime UtcNow() = 0;
  virtual DateTime LocalToday() = 0;
  virtual bool IsGameReady() = 0;
  virtual int ReachedLevel() = 0;
  virtual bool IsLinked() = 0;
  virtual bool IsAuthenticated() = 0;
  virtual bool IsSocialLoginBusy() = 0;
  virtual bool IsSocialLoginHolding() = 0;
  virtual bool IsAdsRemoved() = 0;
  virtual std::optional<DateTime> LastClaimLocalDate() = 0;
  virtual bool IsNetworkReachable() = 0;
  virtual void SynchronizeClockAsync() = 0;
  virtual void MarkProgressChanged() = 0;
  virtual void SuppressFirstPurchaseOffer() = 0;
  virtual void RequestDeferredStop() = 0;
  virtual EventRewardAddResult AddPending(const std::string& rewardId,
                                          const List<EventRewardItem>& items) = 0;
  virtual List<PendingEventReward> GetPendingRewards() = 0;
  virtual bool AcknowledgeReward(const std::string& rewardId) = 0;
};

class GameWelcomeBackEnvironment final : public IWelcomeBackEnvironment {
 public:
  static constexpr auto EVENT_ID = "welcome_back";

  WelcomeBackConfig Config() override;
  bool IsRemoteConfigFetched() override;
  bool IsClockTrusted() override;
  DateTime UtcNow() override;
  DateTime LocalToday() override;
  bool IsGameReady() override;
  int ReachedLevel() override;
  bool IsLinked() override;
  bool IsAuthenticated() override;
  bool IsSocialLoginBusy() override;
  bool IsSocialLoginHolding() override;
  bool IsAdsRemoved() override;
  std::optional<DateTime> LastClaimLocalDate() override;
  bool IsNetworkReachable() override;
  void SynchronizeClockAsync() override;
  void MarkProgressChanged() override;
  void SuppressFirstPurchaseOffer() override;
  void RequestDeferredStop() override;
  EventRewardAddResult AddPending(const std::string& rewardId,
                                  const List<EventRewardItem>& items) override;
  List<PendingEventReward> GetPendingRewards() override;
  bool AcknowledgeReward(const std::string& rewardId) override;
};

}  // namespace pondero
