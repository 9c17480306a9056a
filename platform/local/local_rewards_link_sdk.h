#pragma once

#include <string>

#include "platform/rewards_link_sdk.h"

namespace platform {

// The partner's linking screen and reward hub as stand-in cards. Its answers come from the
// settings "rewardsLink.*" (docs/settings.md). A link is the player's: the account's once the game
// names one, else the device's. It is kept with the local services, so every device on them sees
// it.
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
  std::string _player;  // whom the partner knows: "account:ID" or "device:ID"
};

}  // namespace platform
