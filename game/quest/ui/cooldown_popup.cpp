/*
 * Shows why no run can be played now and counts down to the next one. A snapshot picks the body
 * text and the timer's target; when the timer expires, a fresh snapshot either closes the popup
 * and asks the home entry to refresh, or is applied in place.
 */
#include "engine/base/log.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/popups.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestCooldownPopup);

void ZibboQuestCooldownPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { SetActivationStateAsync(false); });
  On(timerView->Expired, [this] { RefreshFromExpiryAsync(); });
}

Task<> ZibboQuestCooldownPopup::InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot) {
  if (!snapshot)
    throw ArgumentError(
        "snapshot: Zibbo Quest snapshot is required to initialize the cooldown popup.");
  Apply(*snapshot);
  co_await SetActivationStateAsync(true);
}

// A snapshot whose entry state is not Cooldown gets the win text; within a cooldown the end reason
// chooses between expired and failed.
void ZibboQuestCooldownPopup::Apply(const ZibboQuestSnapshot& snapshot) {
  const LocalizedString& body =
      snapshot.EntryState != ZibboQuestEntryState::Cooldown      ? winCooldownBodyText
      : snapshot.RunEndReason == ZibboQuestRunEndReason::Expired ? expiredCooldownBodyText
                                                                 : failedCooldownBodyText;
  ZibboQuestTextLocalizer::ApplyRequired(bodyText, body);
  std::optional<DateTime> target;
  // The first time that is set wins: cooldown end, then next eligible run, then next daily
  // opening. When the next run lies beyond closed days the target stays empty, which clears and
  // hides the timer.
  if (!snapshot.IsNextRunAfterClosedDays)
    target = snapshot.CooldownEndsAtUtc      ? snapshot.CooldownEndsAtUtc
             : snapshot.NextEligibleRunAtUtc ? snapshot.NextEligibleRunAtUtc
                                             : snapshot.NextDailyAvailableAtUtc;
  timerView->SetTargetUtc(target);
}

Task<> ZibboQuestCooldownPopup::RefreshFromExpiryAsync() {
  // An expiry that arrives during a refresh is dropped, including one raised by Apply below when
  // the new target has already passed.
  if (_isRefreshingFromExpiry || !IsActiveAndEnabled()) co_return;
  _isRefreshingFromExpiry = true;
  try {
    const ZibboQuestSnapshotPtr snapshot =
        co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync({});
    // Checked again because the popup may have been closed while the snapshot was awaited.
    if (IsActiveAndEnabled()) {
      if (snapshot->EntryState == ZibboQuestEntryState::Unavailable ||
          snapshot->EntryState == ZibboQuestEntryState::Available) {
        co_await SetActivationStateAsync(false);
        ZibboQuestEntryRefreshNotifier::RequestRefresh();
      } else {
        Apply(*snapshot);
      }
    }
  } catch (const std::exception& error) {
    Log::Error("{0} failed to refresh after timer expiry: {1}", "ZibboQuestCooldownPopup",
               error.what());
  }
  // Reached after a logged failure as well, so a later expiry can try again.
  _isRefreshingFromExpiry = false;
}

}  // namespace pondero
