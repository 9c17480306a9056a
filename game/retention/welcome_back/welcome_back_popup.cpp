/*
 * Shows a pending gift over the home screen and hands it to a WelcomeBackClaim when the button is
 * pressed. ShowAsync fetches the home layout and the popup, fills the popup through Prepare, opens
 * it and then sends the shown event. A press takes the gift out of _reward and starts the claim,
 * which closes the popup through a callback. If the claim throws, the error is logged and the
 * popup is closed if it is still visible.
 */
#include "game/retention/welcome_back/welcome_back_popup.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/rewards/my_event_rewards_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"
#include "game/screens/home/home_layout.h"

namespace pondero {

REGISTER_COMPONENT(WelcomeBackPopup);

void WelcomeBackPopup::OnCreate() {
  PopupBase::OnCreate();
  On(claimButton->onClick, [this] { OnClaimClicked(); });
}

Task<bool> WelcomeBackPopup::ShowAsync(PendingEventReward reward, CancellationToken token) {
  const Ref<HomeLayout> home = co_await UIManager::GetUIAsync<HomeLayout>();
  const Ref<WelcomeBackPopup> popup = co_await UIManager::GetUIAsync<WelcomeBackPopup>();
  // False tells the caller that nothing was shown; the gift has not been touched by then.
  if (!home || !popup || token.IsCancelled()) co_return false;
  // Filled before it is activated, so that the popup does not open with the cells of an earlier
  // gift.
  popup->Prepare(std::move(reward), home);
  co_await popup->SetActivationStateAsync(true);
  SendShown();
  co_return true;
}

void WelcomeBackPopup::Prepare(PendingEventReward reward, Ref<HomeLayout> home) {
  _claim = std::make_shared<WelcomeBackClaim>(
      &MyEventRewardsManager::Service(), std::make_shared<HomeRewardFlights>(home),
      FlowStop::HoldHome, DelayUnscaledAsync, std::make_shared<FirebaseWelcomeBackAnalyticsSink>());
  // OnClaimClicked turns the button off, so a popup that is shown again needs it turned back on.
  claimButton->interactable = true;
  for (const std::string& kind : WelcomeBackClaim::FlightOrder()) {
    if (const Ref<WelcomeBackRewardCell> cell = CellFor(kind))
      cell->Bind(RewardClaim::AmountOf(reward.Items, kind), FormatOf(kind));
  }
  // Moved last, because the loop above still reads the items.
  _reward = std::move(reward);
}

// The event is built from the stored record, not from the reward on show.
void WelcomeBackPopup::SendShown() {
  Guarded([] {
    FirebaseWelcomeBackAnalyticsSink().Send(
        WelcomeBackAnalytics::EVENT_NAME,
        WelcomeBackAnalytics::BuildFromRecord(WelcomeBackAnalytics::STATE_SHOWN,
                                              WelcomeBackRuntime::RecordStore()->Read(),
                                              ReachedLevel()));
  });
}

void WelcomeBackPopup::OnClaimClicked() {
  if (!_reward) return;
  // Emptying _reward before the claim starts makes a second press return at the check above.
  PendingEventReward reward = *std::exchange(_reward, std::nullopt);
  claimButton->interactable = false;
  // The task is not awaited, so ClaimAsync has to deal with its own errors. It gets its own share
  // of _claim, which outlives a replacement by Prepare.
  ClaimAsync(_claim, std::move(reward));
}

Task<> WelcomeBackPopup::ClaimAsync(std::shared_ptr<WelcomeBackClaim> claim,
                                    PendingEventReward reward) {
  try {
    // Read before the claim can close the popup, since cells that are inactive in the hierarchy
    // are left out.
    const auto sources = ReadFlightSources();
    co_await claim->ClaimAsync(
        std::move(reward), sources, [this] { return SetActivationStateAsync(false); },
        [] { return WelcomeBackRuntime::RecordStore()->Read(); }, ReachedLevel);
    co_return;
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  // Reached only after an error. It stands outside the handler because C++ does not allow co_await
  // inside a catch block.
  co_await CloseIfStillVisibleAsync();
}

std::map<std::string, RewardFlightSource> WelcomeBackPopup::ReadFlightSources() const {
  std::map<std::string, RewardFlightSource> sources;
  for (const std::string& kind : WelcomeBackClaim::FlightOrder()) {
    const Ref<WelcomeBackRewardCell> cell = CellFor(kind);
    if (cell && cell->IsActiveInHierarchy())
      sources.emplace(kind, RewardFlightSource::FromRect(cell->flightSource->GetObject()));
  }
  return sources;
}

Task<> WelcomeBackPopup::CloseIfStillVisibleAsync() {
  try {
    if (IsVisible()) co_await SetActivationStateAsync(false, true);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

// Returns null for an unknown kind or an unassigned cell; Prepare and ReadFlightSources skip such
// a kind.
Ref<WelcomeBackRewardCell> WelcomeBackPopup::CellFor(std::string_view kind) const {
  if (kind == "bulb") return bulbCell;
  if (kind == "hint") return hintCell;
  if (kind == "super_hint") return superHintCell;
  if (kind == "skip") return skipCell;
  if (kind == "eternal_life") return eternalLifeCell;
  if (kind == "ad_free") return adFreeCell;
  return nullptr;
}

// "bulb" has no branch of its own and gets Number, as does an unknown kind.
WelcomeBackAmountFormat WelcomeBackPopup::FormatOf(std::string_view kind) {
  if (kind == "hint" || kind == "super_hint" || kind == "skip")
    return WelcomeBackAmountFormat::Count;
  if (kind == "eternal_life" || kind == "ad_free") return WelcomeBackAmountFormat::Duration;
  return WelcomeBackAmountFormat::Number;
}

int WelcomeBackPopup::ReachedLevel() { return LevelManager::ReachedLevelNo(LevelType::Main); }

Task<> WelcomeBackPopup::DelayUnscaledAsync(double seconds) {
  // Ends on the first frame at or after the end time, so it can overrun by part of a frame. Zero
  // or negative seconds return without waiting for one.
  const double end = Time::Unscaled() + seconds;
  while (Time::Unscaled() < end) co_await NextFrame();
}

}  // namespace pondero
