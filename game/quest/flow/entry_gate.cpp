/*
 * Decides whether the quest's entry button shows, what it says and what opening it leads to. The
 * gate weighs the reached level against the configured levels, and the presenter combines that
 * result with the quest snapshot into a view model. ZibboQuestEntryOpener evaluates the flow,
 * holds a start back until the profile is complete and shows the decided screen; after a profile
 * save it is entered again through OpenAfterProfileSaveAsync. ZibboQuestStartPopupOpener asks the
 * gate before it lets the start popup show.
 */
#include "game/quest/flow/entry_gate.h"

#include "engine/base/log.h"
#include "game/config/remote/frc_controller.h"
#include "game/economy/event_unlock_rule.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

using Entry = ZibboQuestEntryState;
using Label = ZibboQuestEntryLabel;
using Tone = ZibboQuestEntryLabelTone;

bool IsFlowStopOpen(const std::string& source) {
  return source == ZibboQuestStartSources::HOME_STOP ||
         source == ZibboQuestStartSources::POST_LEVEL;
}

}  // namespace

// A missing argument gets a default. The level functions are stored, not called, so each
// evaluation reads the current values.
LevelManagerZibboQuestEntryGate::LevelManagerZibboQuestEntryGate(
    std::shared_ptr<IZibboQuestEventConfigProvider> configProvider,
    std::function<int()> reachedLevelProvider, std::function<int()> failSystemStartLevelProvider)
    : _configProvider(configProvider ? std::move(configProvider)
                                     : ZibboQuestEventConfigProviderFactory::Create()),
      _reachedLevel(reachedLevelProvider ? std::move(reachedLevelProvider)
                                         : [] { return LevelManager::ReachedLevelNo(); }),
      _failSystemStartLevel(failSystemStartLevelProvider
                                ? std::move(failSystemStartLevelProvider)
                                : [] { return FRCController::FailSystemStartLevel.Value(); }) {}

Task<ZibboQuestEntryGateState> LevelManagerZibboQuestEntryGate::EvaluateAsync(
    CancellationToken token) {
  token.ThrowIfCancelled();
  const ZibboQuestEventConfig config = (co_await _configProvider->GetConfigAsync(token)).Sanitize();
  const int reached = std::max(0, _reachedLevel());
  // The unlock level returned below is the rule's, not the config's, because the rule is also
  // given the fail system's start level.
  const EventUnlockState rule = EventUnlockRule::Evaluate(
      reached, config.EntryVisibilityStartLevel, config.UnlockLevel, _failSystemStartLevel());
  co_return ZibboQuestEntryGateState{rule.IsVisible, rule.IsUnlocked, reached,
                                     config.EntryVisibilityStartLevel, rule.UnlockLevel};
}

ZibboQuestEntryLabel ZibboQuestEntryViewModel::LabelOf(ZibboQuestEntryState state, bool visible,
                                                       bool canOpen, bool hasTimer) {
  if (!visible) return Label::None;
  // Tested before the state, so an Available quest below its unlock level reads Level, not Join.
  if (!canOpen) return Label::Level;
  if (state == Entry::Available) return Label::Join;
  if (state == Entry::RewardReady) return Label::Claim;
  return hasTimer ? Label::Countdown : Label::None;
}

ZibboQuestEntryLabelTone ZibboQuestEntryViewModel::ToneOf(ZibboQuestEntryState state,
                                                          ZibboQuestEntryLabel label) {
  if (label == Label::Claim) return Tone::RewardReady;
  // A countdown is Open during the player's own run; during a cooldown the same label gets Closed.
  if (label == Label::Join || (label == Label::Countdown && state == Entry::Active))
    return Tone::Open;
  return Tone::Closed;
}

ZibboQuestEntryViewModel ZibboQuestEntryPresenter::CreateViewModel(
    const ZibboQuestSnapshot* snapshot, const ZibboQuestEntryGateState* gate) {
  ZibboQuestEntryViewModel model;
  if (gate) {
    model.RequiredLevelToPlay = std::max(0, gate->RequiredLevelToPlay);
    model.ReachedLevelNo = std::max(0, gate->ReachedLevelNo);
    model.LevelToCompleteForUnlock = gate->LevelToCompleteForUnlock();
  }
  // Without a snapshot the levels from the gate are still filled in, and the rest keeps its
  // defaults.
  if (!snapshot) return model;
  model.State = snapshot->EntryState;
  model.LocalPlayerStep = snapshot->LocalPlayerStep;
  model.TotalSteps = snapshot->TotalSteps;
  model.PlayersRemaining = snapshot->PlayersRemaining;
  model.TotalParticipants = snapshot->TotalParticipants;
  model.RewardBulbs = snapshot->Reward ? snapshot->Reward->PlayerShareBulbs : 0;
  // The player's own run and its reward show whatever the gate says.
  const bool isOwnRun = model.State == Entry::Active || model.State == Entry::RewardReady;
  // A null gate holds nothing back: both gate checks below are then skipped.
  const bool gateCounts = !isOwnRun && gate;
  // Must run last, since the label is worked out from visibility, openness and timer, and the tone
  // from the label.
  const auto finish = [&] {
    model.Label = ZibboQuestEntryViewModel::LabelOf(
        model.State, model.IsVisible, model.CanOpenEvent, model.TimerEndsAtUtc.has_value());
    model.LabelTone = ZibboQuestEntryViewModel::ToneOf(model.State, model.Label);
    return model;
  };
  if (gateCounts && !gate->CanShowButton) return finish();
  const auto show = [&](bool interactable, std::optional<DateTime> timer) {
    model.IsVisible = true;
    model.IsInteractable = interactable;
    model.TimerEndsAtUtc = timer;
    // Set for the waiting states too, because LabelOf would otherwise give Level: Cooldown with a
    // timer becomes Countdown in the Closed tone.
    model.CanOpenEvent = true;
  };
  switch (model.State) {
    case Entry::Available:
      show(true, std::nullopt);
      break;
    case Entry::Active:
      show(true, snapshot->RunEndsAtUtc);
      break;
    case Entry::RewardReady:
      show(true, std::nullopt);
      break;
    case Entry::Cooldown:
      // When the next run lies beyond closed days, show is not called and no countdown is offered.
      if (!snapshot->IsNextRunAfterClosedDays) show(false, snapshot->CooldownEndsAtUtc);
      break;
    case Entry::RewardClaimed:
    case Entry::UnavailableUntilDailyWindow:
      if (!snapshot->IsNextRunAfterClosedDays) show(false, snapshot->NextDailyAvailableAtUtc);
      break;
    default:
      break;
  }
  // Below the unlock level: a locked icon that says which level opens it.
  if (gateCounts && !gate->CanOpenEvent && model.IsVisible) {
    // Overrides what show has set. A Cooldown icon becomes interactable and loses its timer, so
    // its label turns from Countdown to Level.
    model.IsInteractable = true;
    model.TimerEndsAtUtc.reset();
    model.CanOpenEvent = false;
  }
  return finish();
}

ZibboQuestEntryOpener::ZibboQuestEntryOpener(
    AsyncFn<> ensureInitializedAsync, AsyncFn<ZibboQuestFlowDecision()> evaluateAsync,
    AsyncFn<ZibboQuestProfileGateState(AsyncFn<>, bool)> requireCompletedProfileAsync,
    AsyncFn<void(ZibboQuestFlowDecision, std::string, CancellationToken)> showDecisionAsync,
    AsyncFn<> closeProfileEditorAsync)
    : _ensureInitializedAsync(std::move(ensureInitializedAsync)),
      _evaluateAsync(std::move(evaluateAsync)),
      _requireCompletedProfileAsync(std::move(requireCompletedProfileAsync)),
      _showDecisionAsync(std::move(showDecisionAsync)),
      _closeProfileEditorAsync(std::move(closeProfileEditorAsync)) {
  // The members are tested, not the parameters, which have been moved from by now.
  if (!_ensureInitializedAsync) throw ArgumentError("ensureInitializedAsync");
  if (!_evaluateAsync) throw ArgumentError("evaluateAsync");
  if (!_requireCompletedProfileAsync) throw ArgumentError("requireCompletedProfileAsync");
  if (!_showDecisionAsync) throw ArgumentError("showDecisionAsync");
  if (!_closeProfileEditorAsync) throw ArgumentError("closeProfileEditorAsync");
}

Task<> ZibboQuestEntryOpener::OpenAsync(std::string source, std::function<void()> onStartScreen,
                                        bool isAfterProfileSave, CancellationToken token) {
  const bool isFlowStopOpen = IsFlowStopOpen(source);
  std::exception_ptr failure;
  try {
    co_await _ensureInitializedAsync();
    ZibboQuestFlowDecision decision = co_await _evaluateAsync();
    bool proceed = true;
    if (decision.Action == ZibboQuestFlowAction::ShowStart) {
      if (token.IsCancelled()) {
        proceed = false;
      } else {
        const AsyncFn<> afterSave = [this, source]() { return OpenAfterProfileSaveAsync(source); };
        // The last argument is false for flow stops, whose editor this method closes itself after
        // the save. The callback captures this, so the opener must still exist when the profile is
        // saved.
        const ZibboQuestProfileGateState gate =
            co_await _requireCompletedProfileAsync(afterSave, !isFlowStopOpen);
        // The editor counts as a start screen for the caller. This call then ends without showing
        // a decision, and the save opens the quest anew.
        if (gate == ZibboQuestProfileGateState::EditorShown && onStartScreen) onStartScreen();
        // Ready evaluates once more, because the quest may have moved on while the profile was
        // being checked.
        if (gate != ZibboQuestProfileGateState::Ready)
          proceed = false;
        else
          decision = co_await _evaluateAsync();
      }
    }
    if (proceed && !token.IsCancelled()) {
      co_await _showDecisionAsync(decision, source, token);
      if (decision.Action == ZibboQuestFlowAction::ShowStart && !token.IsCancelled() &&
          onStartScreen)
        onStartScreen();
    }
  } catch (...) {
    // Kept for later, as co_await is not allowed inside a catch handler and the editor has to
    // close after a failure too.
    failure = std::current_exception();
  }
  // The editor stayed open through the save; it goes once the quest's next screen is asked for.
  if (isAfterProfileSave && isFlowStopOpen) co_await _closeProfileEditorAsync();
  if (failure) std::rethrow_exception(failure);
}

Task<> ZibboQuestEntryOpener::OpenAfterProfileSaveAsync(std::string source) {
  try {
    // No start callback and an empty token: the reopening does not follow the cancellation of the
    // call that showed the editor.
    co_await OpenAsync(source, {}, true, {});
  } catch (const std::exception& error) {
    Log::Error("{0} could not open Zibbo Quest after the profile save: {1}",
               "ZibboQuestEntryOpener", error.what());
    throw;
  }
}

ZibboQuestStartPopupOpener::ZibboQuestStartPopupOpener(
    std::shared_ptr<IZibboQuestEntryGate> entryGate,
    AsyncFn<bool(ZibboQuestSnapshotPtr, std::string, CancellationToken)> showStartPopupAsync,
    AsyncFn<void(int)> showUnlockWarningAsync)
    : _entryGate(std::move(entryGate)),
      _showStartPopupAsync(std::move(showStartPopupAsync)),
      _showUnlockWarningAsync(std::move(showUnlockWarningAsync)) {
  if (!_entryGate) throw ArgumentError("entryGate");
  if (!_showStartPopupAsync) throw ArgumentError("showStartPopupAsync");
  if (!_showUnlockWarningAsync) throw ArgumentError("showUnlockWarningAsync");
}

Task<bool> ZibboQuestStartPopupOpener::OpenAsync(ZibboQuestSnapshotPtr snapshot, std::string source,
                                                 CancellationToken token) {
  // Evaluated with an empty token, so a cancelled call ends in false below instead of an exception
  // from the gate.
  const ZibboQuestEntryGateState gate = co_await _entryGate->EvaluateAsync({});
  if (token.IsCancelled()) co_return false;
  if (gate.CanOpenEvent) co_return co_await _showStartPopupAsync(snapshot, source, token);
  // A player's tap on a locked quest is told which level opens it; other sources get a quiet
  // false.
  if (IsPlayerTap(source)) co_await _showUnlockWarningAsync(gate.LevelToCompleteForUnlock());
  co_return false;
}

}  // namespace pondero
