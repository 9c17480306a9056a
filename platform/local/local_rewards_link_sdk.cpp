#include "platform/local/local_rewards_link_sdk.h"

#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"
#include "platform/services/store_folder.h"

namespace platform {
namespace {

struct RewardsLinkSettings {
  static constexpr std::string_view kSection = "rewardsLink";
  std::string integrationKey = "local-offer-wall";
  std::string status = "eligible";  // or notAvailable, blocked, disabled
  JSON_FIELDS(integrationKey, status)
};

const RewardsLinkSettings& Settings() { return engine::Config<RewardsLinkSettings>(); }

// The partner keeps a link for the player, on its side, as the local services keep it here: every
// device of the player sees it, and it outlives the run.
std::filesystem::path LinksFile() { return services::StorePath("rewards_links.json"); }

// Far more players than one computer holds.
constexpr size_t kMaxLinks = 64;
constexpr size_t kMaxLinksBytes = 64 << 10;

engine::List<std::string> ReadLinks() {
  engine::SetAsideIfStrange(LinksFile());
  const std::string text = engine::TryReadOwnFile(LinksFile(), kMaxLinksBytes).value_or("");
  return engine::TryParseJson<engine::List<std::string>>(text).value_or(
      engine::List<std::string>{});
}

void AddLink(const std::string& player) {
  engine::List<std::string> links = ReadLinks();
  if (links.Contains(player)) return;
  links.push_back(player);
  // New links go to the end, so the oldest are dropped from the front: with 65 entries, end() - 64
  // is the second one and only the first goes.
  if (links.size() > kMaxLinks) links.erase(links.begin(), links.end() - kMaxLinks);
  engine::WriteFileAtomically(LinksFile(), engine::ToJsonText(links));
}

}  // namespace

std::string LocalRewardsLinkSdk::IntegrationKey() { return Settings().integrationKey; }

void LocalRewardsLinkSdk::Initialize(const RewardsLinkConfig& config) {
  if (config.attributionDeviceId.empty()) return;
  // The player is the account once the game names one, and until then the device.
  _player = config.accountId && !config.accountId->empty() ? "account:" + *config.accountId
                                                           : "device:" + config.attributionDeviceId;
  // Looked up afresh on each call, since the player may now be another: a link kept for "device:7"
  // does not count for "account:42".
  _linked = ReadLinks().Contains(_player);
  const std::string& answer = Settings().status;
  // Any word not matched below, a misspelt one included, means Eligible.
  RewardsLinkStatus status = RewardsLinkStatus::Eligible;
  if (answer == "notAvailable") status = RewardsLinkStatus::NotAvailable;
  if (answer == "blocked") status = RewardsLinkStatus::Blocked;
  if (answer == "disabled") status = RewardsLinkStatus::Disabled;
  // A kept link only lifts Eligible to Linked. With the setting at "blocked", a linked player
  // still gets Blocked.
  SetStatus(_linked && status == RewardsLinkStatus::Eligible ? RewardsLinkStatus::Linked : status);
}

std::optional<std::string> LocalRewardsLinkSdk::NotAvailableReason() {
  if (_status == RewardsLinkStatus::NotAvailable) return "region";
  return std::nullopt;
}

void LocalRewardsLinkSdk::SetStatus(RewardsLinkStatus status) {
  if (status == _status) return;
  // Stored before the events, as the CanShow methods read it and listeners may ask for the status.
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
    // Only the first button links: the cancel button gives 1 and Escape gives kDismissed, and both
    // count as cancelled.
    const bool linked = choice == 0;
    screenDismissed(RewardsLinkScreen::Linking,
                    linked ? RewardsLinkResult::Completed : RewardsLinkResult::Cancelled);
    if (!linked) return;
    _linked = true;
    // Saved before the status is raised, so that a listener calling Initialize again finds the
    // link.
    if (!_player.empty()) AddLink(_player);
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
    // Closing with the button reports Completed; Escape gives kDismissed and so no result at all.
    screenDismissed(RewardsLinkScreen::RewardHub,
                    choice == 0 ? std::optional(RewardsLinkResult::Completed) : std::nullopt);
  });
}

}  // namespace platform
