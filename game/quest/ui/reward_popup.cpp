/*
 * Shows the prize pool and the player's share, claims the reward on a press and then leads the
 * player away. Showing and refreshing both store the snapshot in _snapshot and draw it through
 * Apply, which can run many times on one popup. ClaimAsync replaces _snapshot with the one the
 * claim returns, so a further press knows whether the reward is already paid. Where the player
 * goes next is the callback given at show time, or the homepage if there is none.
 */
#include "engine/base/log.h"
#include "game/extras/flights/reward_flight_source.h"
#include "game/level/level_manager.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/popups.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestRewardPopup);

void ZibboQuestRewardPopup::OnCreate() {
  PopupBase::OnCreate();
  On(claimButton->onClick, [this] { ClaimAsync(); });
}

void ZibboQuestRewardPopup::OnEnable() {
  // Cancelled first, so that enabling twice in a row doesn't leave two subscriptions and fetch
  // every refresh twice.
  _refresh.Cancel();
  _refresh =
      On(ZibboQuestSnapshotRefreshNotifier::RefreshRequested(), [this] { RefreshSnapshotAsync(); });
}

void ZibboQuestRewardPopup::OnDisable() { _refresh.Cancel(); }

Task<> ZibboQuestRewardPopup::InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot,
                                                     AsyncFn<> returnAfterClaimAsync) {
  _snapshot = snapshot;
  _returnAfterClaimAsync = std::move(returnAfterClaimAsync);
  Apply(snapshot);
  co_await SetActivationStateAsync(true);
  if (confetti) {
    // Switched off and on, so that confetti left active by an earlier show is enabled anew.
    confetti->SetActive(false);
    confetti->SetActive(true);
  }
}

void ZibboQuestRewardPopup::Apply(ZibboQuestSnapshotPtr snapshot) {
  // A missing snapshot or reward is allowed: the popup then shows a single winner with a share of
  // 0 and avatar 0.
  const ZibboQuestReward* reward = snapshot && snapshot->Reward ? &*snapshot->Reward : nullptr;
  const int winners = reward ? std::max(1, reward->WinnerCount) : 1;
  const int share = reward ? reward->PlayerShareBulbs : 0;
  // Remembered for ClaimAsync, which starts the bulb flight from the icon now in view.
  _rewardIcon = winners < 2 ? singleRewardIcon : sharedRewardIcon;
  const ZibboQuestParticipant* local = snapshot ? snapshot->LocalParticipant() : nullptr;
  const int avatar = local ? local->Profile.AvatarIndex : 0;
  claimButton->interactable = true;
  rewardCountText->SetText(
      ZibboQuestTextLocalizer::Number(snapshot ? std::max(0, snapshot->PoolBulbs) : 0));
  sharedWinnersRoot->SetActive(winners > 1);
  singleWinnerRoot->SetActive(winners < 2);
  singleWinnerAvatarDisplay->ApplyAvatarIndex(avatar);
  sharedPlayerAvatarDisplay->ApplyAvatarIndex(avatar);
  const List<Ref<Object>> children = sharedWinnersContainer->Children();
  // Copies from an earlier Apply go, or a refresh would list the co-winners twice. The template
  // stays, as the loop below clones it.
  for (int i = children.Count() - 1; i >= 0; --i)
    if (children[i] != sharedWinnerTemplate->GetObject()) Destroy(children[i]);
  sharedWinnerTemplate->GetObject()->SetActive(false);
  if (winners < 2) {
    ZibboQuestTextLocalizer::ApplyRequired(singleBodyText, singleWinnerBodyText);
    singleRewardText->SetText(ZibboQuestTextLocalizer::Number(share));
    return;
  }
  // The player is left out of the number: 4 winners give 3.
  ZibboQuestTextLocalizer::ApplyRequired(sharedBodyText, sharedWinnerBodyText,
                                         {std::to_string(winners - 1)});
  sharedRewardText->SetText(ZibboQuestTextLocalizer::Number(share));
  // Only the faces are limited. The number in the text above still counts every co-winner.
  const int shown = std::min(MaxVisibleCoWinners, reward ? reward->CoWinnerProfiles.Count() : 0);
  for (int i = 0; i < shown; ++i) {
    const Ref<ZibboQuestAvatarDisplay> copy = Clone(sharedWinnerTemplate, sharedWinnersContainer);
    copy->GetObject()->SetActive(true);
    copy->ApplyAvatarIndex(reward->CoWinnerProfiles[i].AvatarIndex);
  }
}

Task<> ZibboQuestRewardPopup::ClaimAsync() {
  claimButton->interactable = false;
  try {
    // A claimed reward goes straight to the way out. If the claim succeeds but leaving fails, the
    // next press doesn't claim again.
    if (!(_snapshot && _snapshot->Reward && _snapshot->Reward->IsClaimed)) {
      // The paid bulbs fly from the bulb beside the share, for the time of this claim.
      auto& source = EconomyZibboQuestRewardGrantService::FlightSource();
      source = RewardFlightSource::FromRect(_rewardIcon->GetObject());
      try {
        _snapshot =
            (co_await ZibboQuestEventRuntime::FlowCoordinator()->ClaimRewardAsync({})).Snapshot;
      } catch (...) {
        // The source is shared by all grants, so it is cleared on failure as on success. Otherwise
        // a later grant would fly from this popup's icon.
        EconomyZibboQuestRewardGrantService::FlightSource().reset();
        throw;
      }
      EconomyZibboQuestRewardGrantService::FlightSource().reset();
    }
    // Copied before the hide is awaited, so that a new show in the meantime can't change where
    // this claim leads.
    const AsyncFn<> back = _returnAfterClaimAsync
                               ? _returnAfterClaimAsync
                               : AsyncFn<>([] { return LevelManager::ReturnHomepage(); });
    co_await SetActivationStateAsync(false);
    ZibboQuestEntryRefreshNotifier::RequestRefresh();
    co_await back();
  } catch (const std::exception& error) {
    Log::Error("{0} failed to claim reward: {1}", "ZibboQuestRewardPopup", error.what());
    // Failures while hiding or leaving end here too, and the button works again for another try.
    claimButton->interactable = true;
  }
}

Task<> ZibboQuestRewardPopup::RefreshSnapshotAsync() {
  if (!IsActiveAndEnabled()) co_return;
  try {
    // If the fetch throws, nothing is assigned and the old snapshot stays in use.
    _snapshot = co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync({});
    Apply(_snapshot);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to refresh snapshot: {1}", "ZibboQuestRewardPopup", error.what());
  }
}

}  // namespace pondero
