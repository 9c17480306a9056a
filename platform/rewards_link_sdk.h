#pragma once

#include <optional>
#include <string>

#include "engine/base/event.h"

namespace platform {

enum class RewardsLinkStatus { NotInitialized, Eligible, Linked, NotAvailable, Blocked, Disabled };
enum class RewardsLinkScreen { Linking, RewardHub, Offer };
enum class RewardsLinkResult { Completed, Cancelled, Failed };

struct RewardsLinkConfig {
  std::string attributionDeviceId;
  std::optional<std::string> accountId;
};

// The partner's rewards-linking SDK: it knows whether this player may link or is linked, and shows
// its own linking screen and reward hub. Its events may come during Initialize too.
class IRewardsLinkSdk {
 public:
  virtual ~IRewardsLinkSdk() = default;
  virtual std::string IntegrationKey() { return {}; }
  virtual void Initialize(const RewardsLinkConfig& /*config*/) {}
  virtual RewardsLinkStatus Status() { return RewardsLinkStatus::NotInitialized; }
  virtual std::optional<std::string> NotAvailableReason() { return std::nullopt; }
  virtual bool CanShowRewardHub() { return false; }
  virtual bool CanShowOffer() { return false; }
  virtual void StartLinking(const std::string& /*placement*/) {}
  virtual void ShowRewardHub() {}

  engine::Event<RewardsLinkStatus> statusChanged;
  engine::Event<bool, bool> screenAvailabilityChanged;  // reward hub, offer
  engine::Event<RewardsLinkScreen> screenPresented;
  engine::Event<RewardsLinkScreen, std::optional<RewardsLinkResult>> screenDismissed;
};

}  // namespace platform
