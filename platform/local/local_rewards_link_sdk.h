#pragma once

#include "platform/rewards_link_sdk.h"

namespace platform {

// The partner's linking screen and reward hub as stand-in cards. Its answers come from the
// settings "rewardsLink.*" (docs/settings.md); a link made here lasts for the run.
class LocalRewardsLinkSdk final : public IRewardsLinkSdk {
 public:
  std::string IntegrationKey() override;
  void Initialize(const RewardsLinkConfig& config) override;
  RewardsLinkStatus Status() override { return _status; }
  std::optional<std::string> NotAvailableReason() override;
  bool CanShowRewardHub() override { return _status == RewardsLinkStatus::Linked; }
  bool CanShowOffer() override { return _status == RewardsLinkStatus::Linked; }
  void StartLinking(const std::string& placement) override;
  void ShowRewardHub() override;

 private:
  void SetStatus(RewardsLinkStatus status);

  RewardsLinkStatus _status = RewardsLinkStatus::NotInitialized;
  bool _linked = false;
};

}  // namespace platform
