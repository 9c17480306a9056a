/*
 * Drives the quest's icon on the home screen. Each refresh joins the flow's decision and the level
 * gate into one view model and applies it to label, dot, step and timer; a tap evaluates afresh,
 * then opens the quest or the unlock notice. Timer expiry and outside requests lead back to a
 * refresh, and overlapping ones are merged.
 */
#include "game/quest/ui/entry_view.h"

#include "engine/base/log.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/ui_flow.h"
#include "game/screens/popups/notices.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestEntryView);

void ZibboQuestEntryView::Initialize() {
  // The exchange lets only the first call subscribe; a second would make one tap open the event
  // twice. RefreshAsync calls this too, so either may come first.
  if (std::exchange(_isInitialized, true)) return;
  _gate = std::make_shared<LevelManagerZibboQuestEntryGate>();
  On(eventButton->onClick, [this] { OpenEventAsync(); });
  timerView->Clear();
  labelImage->GetObject()->SetActive(false);
  stepRoot->SetActive(false);
  On(timerView->Expired, [this] { RefreshAsync(); });
  // The home screen refreshes an entry that asks while it shows.
  On(ZibboQuestEntryRefreshNotifier::RefreshRequested(), [this] { RefreshRequested(); });
}

Task<ZibboQuestEntryViewModel> ZibboQuestEntryView::EvaluateAsync() {
  const ZibboQuestFlowDecision decision =
      co_await ZibboQuestEventRuntime::FlowCoordinator()->EvaluateEntryAsync({});
  const ZibboQuestEntryGateState gate = co_await _gate->EvaluateAsync({});
  // The presenter gets plain pointers to this coroutine's locals, so they are valid only during
  // the call.
  co_return ZibboQuestEntryPresenter::CreateViewModel(decision.Snapshot.get(), &gate);
}

// One refresh at a time; any number of requests meanwhile make one more pass.
Task<> ZibboQuestEntryView::RefreshAsync() {
  if (!_isInitialized) Initialize();
  if (_isRefreshing) {
    _refreshQueued = true;
    co_return;
  }
  _isRefreshing = true;
  do {
    // Cleared before the await, not after, so a request made during this pass is kept and the loop
    // runs again.
    _refreshQueued = false;
    try {
      Apply(co_await EvaluateAsync());
    } catch (const std::exception& error) {
      Log::Error("{0} failed to refresh: {1}", "ZibboQuestEntryView", error.what());
      // An entry whose state is unknown is hidden; a later successful refresh can show it again.
      GetObject()->SetActive(false);
    }
  } while (_refreshQueued);
  _isRefreshing = false;
}

Task<> ZibboQuestEntryView::OpenEventAsync() {
  // Blocks a second tap while the first is still being handled.
  eventButton->interactable = false;
  try {
    // The state may have changed since the icon was drawn, so the tap goes by a new evaluation. An
    // entry no longer visible opens nothing.
    const ZibboQuestEntryViewModel model = co_await EvaluateAsync();
    if (model.IsVisible && !model.CanOpenEvent) {
      co_await UnlockWarningPopup::InitializeAndShowAsync(model.LevelToCompleteForUnlock);
    } else if (model.IsVisible) {
      co_await ZibboQuestUiFlow::OpenFromEntryAsync(ZibboQuestStartSources::ICON, {}, {});
    }
  } catch (const std::exception& error) {
    Log::Error("{0} failed to open event: {1}", "ZibboQuestEntryView", error.what());
  }
  // Runs after success and logged failure alike, because Apply is what turns the button back on.
  co_await RefreshAsync();
}

void ZibboQuestEntryView::Apply(const ZibboQuestEntryViewModel& model) {
  GetObject()->SetActive(model.IsVisible);
  // Stops the countdown, so a hidden entry raises no expiry.
  if (!model.IsVisible) return timerView->Clear();
  // A tap on a waiting icon says how long the wait is.
  eventButton->interactable = true;
  ApplyLabel(model);
  dotRoot->SetActive(model.ShowsDot());
  stepRoot->SetActive(model.ShowsStep());
  if (model.ShowsStep()) stepText->SetText(model.StepText());
  // No target hides the timer. An expiry raised while a pass is running only queues another pass.
  timerView->SetTargetUtc(model.TimerEndsAtUtc);
}

void ZibboQuestEntryView::ApplyLabel(const ZibboQuestEntryViewModel& model) {
  using Label = ZibboQuestEntryLabel;
  // A label has one value, so at most one of the four roots below is on; None switches them all
  // off. The lock is decided separately by the model.
  labelImage->GetObject()->SetActive(model.Label != Label::None);
  labelImage->color = ColorOf(model.LabelTone);
  lockIconRoot->SetActive(model.ShowsLock());
  levelRoot->SetActive(model.Label == Label::Level);
  joinRoot->SetActive(model.Label == Label::Join);
  claimRoot->SetActive(model.Label == Label::Claim);
  countdownRoot->SetActive(model.Label == Label::Countdown);
  if (model.Label == Label::Level)
    ZibboQuestTextLocalizer::ApplyRequired(levelText, levelTemplate,
                                           {std::to_string(model.LevelToCompleteForUnlock)});
}

Color ZibboQuestEntryView::ColorOf(ZibboQuestEntryLabelTone tone) const {
  switch (tone) {
    case ZibboQuestEntryLabelTone::RewardReady:
      return rewardReadyColor;
    case ZibboQuestEntryLabelTone::Open:
      return openColor;
    // Any tone without a case of its own, including one added later, gets the closed colour.
    default:
      return closedColor;
  }
}

}  // namespace pondero
