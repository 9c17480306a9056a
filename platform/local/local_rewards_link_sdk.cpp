#include "platform/local/local_rewards_link_sdk.h"

#include "engine/base/app_config.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"

namespace platform {
namespace {

struct RewardsLinkSettings {
  static constexpr std::string_view kSection = "rewardsLink";
  std::string integrationKey = "local-offer-wall";
  std::string status = "eligible";  // or notAvailable, blocked, disabled
  JSON_FIELDS(integrationKey, status)
};

const RewardsLinkSettings& Settings() { return engine::Config<RewardsLinkSettings>(); }

}  // namespace

std::string LocalRewardsLinkSdk::IntegrationKey() { return Settings().integrationKey; }

void LocalRewardsLinkSdk::Initialize(const RewardsLinkConfig& config) {
  if (config.attributionDeviceId.empty()) return;
  const std::string& answer = Settings().status;
  RewardsLinkStatus status = RewardsLinkStatus::Eligible;
  if (answer == "notAvailable") status = RewardsLinkStatus::NotAvailable;
  if (answer == "blocked") status = RewardsLinkStatus::Blocked;
  if (answer == "disabled") status = RewardsLinkStatus::Disabled;
  SetStatus(_linked && status == RewardsLinkStatus::Eligible ? RewardsLinkStatus::Linked : status);
}

std::optional<std::string> LocalRewardsLinkSdk::NotAvailableReason() {
  if (_status == RewardsLinkStatus::NotAvailable) return "region";
  return std::nullopt;
}

void LocalRewardsLinkSdk::SetStatus(RewardsLinkStatus status) {
  if (status == _status) return;
  _status = status;
  statusChanged(status);
  screenAvailabilityChanged(CanShowRewardHub(), CanShowOffer());
}

void LocalRewardsLinkSdk::StartLinking(const std::string&) {
  if (_status != RewardsLinkStatus::Eligible) return;
  screenPresented(RewardsLinkScreen::Linking);
  const engine::Ref<StandInCard> card = StandInCard::Open({
      .title = StandInText("rewards_link.title"),
      .text = StandInText("rewards_link.text"),
      .footnote = StandInText("rewards_link.footnote"),
      .choices = {{"linkRewardsButton", StandInText("rewards_link.link")},
                  {"cancelRewardsButton", StandInText("rewards_link.cancel"), "red"}},
  });
  card->onClosed.Subscribe([this](int choice) {
    const bool linked = choice == 0;
    screenDismissed(RewardsLinkScreen::Linking,
                    linked ? RewardsLinkResult::Completed : RewardsLinkResult::Cancelled);
    if (!linked) return;
    _linked = true;
    SetStatus(RewardsLinkStatus::Linked);
  });
}

void LocalRewardsLinkSdk::ShowRewardHub() {
  if (!CanShowRewardHub()) return;
  screenPresented(RewardsLinkScreen::RewardHub);
  const engine::Ref<StandInCard> card = StandInCard::Open({
      .title = StandInText("rewards_link.hub_title"),
      .text = StandInText("rewards_link.hub_text"),
      .footnote = StandInText("rewards_link.footnote"),
      .choices = {{"closeRewardHubButton", StandInText("rewards_link.close")}},
  });
  card->onClosed.Subscribe([this](int choice) {
    screenDismissed(RewardsLinkScreen::RewardHub,
                    choice == 0 ? std::optional(RewardsLinkResult::Completed) : std::nullopt);
  });
}

}  // namespace platform
