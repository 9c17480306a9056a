/*
 * Runs the quest board: turns a quest snapshot into texts, steps, avatars and button states, and
 * plays a step transition when one is due. Snapshots come from the caller that opens the board,
 * from a refresh or from the expired timer, and pass through Apply before a transition is
 * considered. Flags for playing, leaving, starting a level and navigating keep these asynchronous
 * paths from overlapping, and the buttons' state is worked out again from them after a change.
 * Taps go through ZibboQuestBoardButtons, which chooses between the claimed flow page and the
 * board's own actions.
 */
#include "game/quest/ui/board_layout.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/quest/flow/flow_stop_steps.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/ui/popups.h"
#include "game/quest/ui/ui_flow.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestBoardLayout);

namespace {

using Phase = ZibboQuestBoardRenderPhase;
using Role = ZibboQuestBoardParticipantRole;
constexpr auto kOwner = "ZibboQuestBoardLayout";

}  // namespace

// The buttons.

ZibboQuestBoardButtons::ZibboQuestBoardButtons(AsyncFn<> playLevelAsync, AsyncFn<> returnHomeAsync)
    : _playLevelAsync(std::move(playLevelAsync)), _returnHomeAsync(std::move(returnHomeAsync)) {
  // Both actions are required here because MainAsync and CloseAsync call them later without a
  // check. The exit given to Claim may be empty, and going home then takes its place.
  if (!_playLevelAsync) throw ArgumentError("playLevelAsync");
  if (!_returnHomeAsync) throw ArgumentError("returnHomeAsync");
}

void ZibboQuestBoardButtons::Claim(FlowStopPagePtr page, AsyncFn<> exitWithoutPageAsync) {
  SetPage(std::move(page));
  _exitWithoutPageAsync = std::move(exitWithoutPageAsync);
}

void ZibboQuestBoardButtons::SetPage(FlowStopPagePtr page) {
  // The old page's subscription ends before the page is replaced, so a page handed back late
  // cannot raise PageHandedBack for its successor.
  _handedBack.Cancel();
  _page = std::move(page);
  if (_page) _handedBack = _page->HandedBack.Subscribe([this] { PageHandedBack(); });
}

void ZibboQuestBoardButtons::Drop() {
  SetPage(nullptr);
  _exitWithoutPageAsync = {};
  // Empty values differ from both true and false, so after a drop the buttons count as stale until
  // MarkShown runs again.
  _shownPlayLabel = _shownMainStartsLevel = _shownPageLeftByBoard = std::nullopt;
}

// Remembers what the buttons mean at the moment they are drawn. IsShownStale compares this with
// their present meaning, so a tap is not carried out under a meaning the player has not seen.
void ZibboQuestBoardButtons::MarkShown() {
  _shownPlayLabel = ShowsPlayLabel();
  _shownMainStartsLevel = MainStartsLevel();
  _shownPageLeftByBoard = IsPageLeftByBoard();
}

bool ZibboQuestBoardButtons::IsShownStale() const {
  return _shownPlayLabel != ShowsPlayLabel() || _shownMainStartsLevel != MainStartsLevel() ||
         _shownPageLeftByBoard != IsPageLeftByBoard();
}

Task<> ZibboQuestBoardButtons::MainAsync() {
  // The page has already been left from this board, so a second tap must not leave it again or
  // start a level on top of it.
  if (IsPageLeftByBoard()) return {};
  if (!IsPageOpen()) return _playLevelAsync();
  // An open page can still ask for the level to be played from the board. With another main action
  // the page is left, and what follows is up to the flow that owns it.
  if (_page->MainAction() == FlowStopPageMainAction::PlayHere) return _playLevelAsync();
  _page->Leave(FlowStopPageExit::Main);
  return {};
}

Task<> ZibboQuestBoardButtons::CloseAsync() {
  if (IsPageLeftByBoard()) return {};
  // Without an open page the exit passed to Claim is used if there is one, otherwise the board
  // returns home.
  if (!IsPageOpen()) return _exitWithoutPageAsync ? _exitWithoutPageAsync() : _returnHomeAsync();
  _page->Leave(FlowStopPageExit::Close);
  return {};
}

// Set-up and visibility.

void ZibboQuestBoardLayout::OnCreate() {
  LayoutBase::OnCreate();
  _boardButtons = {{closeButton, infoButton, playLevelButton}};
  // The designed scales are read before anything hides the buttons, because hiding sets the scale
  // to zero. The list runs parallel to _boardButtons, so both must keep the same order and length.
  for (const Ref<Button>& button : _boardButtons)
    _boardButtonVisibleScales.push_back(button->GetObject()->Scale());
  _buttons = std::make_unique<ZibboQuestBoardButtons>([this] { return PlayLevelAsync(); },
                                                      [this] { return ReturnHomeAsync(); });
  On(_buttons->PageHandedBack, [this] {
    if (IsVisible()) ApplyBoardInteractionState();
  });
  On(closeButton->onClick, [this] { CloseAsync(); });
  On(infoButton->onClick, [this] { OpenInfoAsync(); });
  On(playLevelButton->onClick, [this] { MainAsync(); });
}

void ZibboQuestBoardLayout::OnDestroy() {
  _boardButtonRevealSequence.Kill();
  _refreshRequested.Cancel();
  _timerExpired.Cancel();
}

void ZibboQuestBoardLayout::OnVisibilityChanged(bool isVisible) {
  if (isVisible) {
    _isReturningHome = false;
    // An empty value equals neither label choice, so the next ApplyPlayLabel writes the text again
    // even if the choice is the same as last time.
    _appliedPlayLabel.reset();
    ApplyBoardInteractionState();
    // Cancelled before subscribing, so a board shown twice in a row does not refresh twice for one
    // request.
    _refreshRequested.Cancel();
    _refreshRequested =
        On(ZibboQuestSnapshotRefreshNotifier::RefreshRequested(), [this] { RefreshAsync(); });
    _timerExpired.Cancel();
    _timerExpired = On(timerView->Expired, [this] { HandleTimerExpiredAsync(); });
    // While a provided snapshot is being navigated with, that snapshot is already applied, and a
    // refresh here would compete with it.
    if (!_isNavigatingWithProvidedSnapshot) RefreshAsync();
    MyAdManager::HideBanner();
    return;
  }
  // Hiding gives up the page and stops the running animations, then puts buttons and characters
  // back to their resting look, so the next showing does not begin from a half-played scene.
  _buttons->Drop();
  _transitionAnimator.Stop();
  ShowBoardButtonsInstant();
  characterAnimations->Stop();
  _refreshRequested.Cancel();
  _timerExpired.Cancel();
  MyAdManager::ShowBanner();
}

Task<> ZibboQuestBoardLayout::InitializeAndNavigateAsync(ZibboQuestSnapshotPtr snapshot,
                                                         AsyncFn<> exitWithoutPage) {
  // Each call takes a new version, and only the latest may clear the navigating flag. If call 1
  // ends while call 2 is still running, it sees version 2 instead of its own 1 and leaves the flag
  // set.
  const int version = ++_providedSnapshotNavigationVersion;
  _isNavigatingWithProvidedSnapshot = true;
  std::exception_ptr failure;
  try {
    AsyncFn<> exit;
    if (exitWithoutPage) exit = [this, exitWithoutPage] { return LeaveAsync(exitWithoutPage); };
    // The page is claimed before Apply, since Apply works out the buttons' label and state from
    // it. The wrapped exit goes through LeaveAsync and so gets the same guard and error handling
    // as going home.
    _buttons->Claim(FlowStop::ClaimPage(ZibboQuestFlowStopSteps::BOARD_STEP_ID), exit);
    // The phase is chosen before navigation, so the board appears in the positions from which the
    // transition will start, and does not show the result first.
    Apply(snapshot, ShouldPlayTransition(snapshot.get()) ? Phase::TransitionStart : Phase::Settled);
    co_await NavigateFromActiveLayoutAsync();
    co_await PlayLatestTransitionIfNeededAsync(snapshot);
  } catch (...) {
    failure = std::current_exception();
  }
  if (_providedSnapshotNavigationVersion == version) _isNavigatingWithProvidedSnapshot = false;
  if (failure) std::rethrow_exception(failure);
}

void ZibboQuestBoardLayout::LeaveUsable() {
  // A running transition brings the buttons back itself when it ends, so it is left alone here.
  if (!IsVisible() || _isPlayingTransition) return;
  _isReturningHome = false;
  ShowBoardButtonsInstant();
  ApplyBoardInteractionState();
}

// Applying a snapshot.

void ZibboQuestBoardLayout::Apply(ZibboQuestSnapshotPtr snapshot, Phase phase) {
  if (!snapshot) {
    Log::Error("ZibboQuestBoardLayout cannot apply null snapshot.");
    return;
  }
  _snapshot = snapshot;
  const ZibboQuestBoardViewState view = ZibboQuestBoardViewState::Create(*snapshot, phase);
  progressText->SetText(fmt::format("{}/{}", snapshot->LocalPlayerStep, snapshot->TotalSteps));
  playersText->SetText(
      fmt::format("{}/{}", snapshot->PlayersRemaining, snapshot->TotalParticipants));
  rewardText->SetText(ZibboQuestTextLocalizer::Number(view.PoolBulbs));
  // Sets whether the buttons respond, while the scale changes below set whether they can be seen.
  // The two are kept apart so that a reveal can animate the scale alone.
  ApplyBoardInteractionState(snapshot);
  if (phase == Phase::TransitionStart) {
    HideBoardButtonsInstant();
  } else if (!_isPlayingTransition) {
    ShowBoardButtonsInstant();
  }
  if (snapshot->EntryState == ZibboQuestEntryState::Active) {
    timerView->SetTargetUtc(snapshot->RunEndsAtUtc);
  } else {
    timerView->Clear();
  }
  RenderBoardState(view, true);
  // Resetting cancels the characters' playback, which would cut short the lever scene of a running
  // transition.
  if (!_isPlayingTransition) characterAnimations->ResetToIdle();
}

void ZibboQuestBoardLayout::ApplyBoardInteractionState(ZibboQuestSnapshotPtr snapshot) {
  if (!snapshot) snapshot = _snapshot;
  // Playing a transition, leaving the board and having left the page each block all three buttons.
  // Code that changes one of these has to call this method again to make it visible.
  const bool enabled = !_isPlayingTransition && !_isReturningHome && !_buttons->IsPageLeftByBoard();
  closeButton->interactable = infoButton->interactable = enabled;
  // The main button needs more when it starts a level: no other start under way and an active
  // quest. When it only leads on through the page, a finished quest does not block it.
  playLevelButton->interactable =
      enabled &&
      (!_buttons->MainStartsLevel() ||
       (!_isStartingLevel && snapshot && snapshot->EntryState == ZibboQuestEntryState::Active));
  ApplyPlayLabel();
  // Comes last, once state and label match the present meaning, because it records that meaning as
  // the one the player sees.
  _buttons->MarkShown();
}

void ZibboQuestBoardLayout::ApplyPlayLabel() {
  const bool wanted = _buttons->ShowsPlayLabel();
  if (_appliedPlayLabel == wanted) return;
  _appliedPlayLabel = wanted;
  ZibboQuestTextLocalizer::ApplyRequired(playLevelText, wanted ? playLabel : continueLabel);
}

// Taps.

Task<> ZibboQuestBoardLayout::RouteTapAsync(AsyncFn<> operation) {
  if (_isPlayingTransition || _isReturningHome) co_return;
  // What the button meant has changed since the player saw it: show the new meaning first.
  if (_buttons->IsShownStale()) {
    ApplyBoardInteractionState();
    co_return;
  }
  const Task<> task = operation();
  // The operation has been started but not awaited yet. If it has just left the page, the buttons
  // go dead now and not after the whole task has ended.
  if (_buttons->IsPageLeftByBoard()) ApplyBoardInteractionState();
  co_await task;
}

Task<> ZibboQuestBoardLayout::MainAsync() {
  return RouteTapAsync([this] { return _buttons->MainAsync(); });
}

Task<> ZibboQuestBoardLayout::CloseAsync() {
  return RouteTapAsync([this] { return _buttons->CloseAsync(); });
}

Task<> ZibboQuestBoardLayout::PlayLevelAsync() {
  // Set before the first await below, the flag turns a second tap away while the coordinator is
  // still deciding.
  if (_isStartingLevel || _isPlayingTransition) co_return;
  _isStartingLevel = true;
  ApplyBoardInteractionState();
  try {
    const ZibboQuestFlowDecision decision =
        co_await ZibboQuestEventRuntime::FlowCoordinator()->StartCoreLevelIfActiveAsync({});
    // The coordinator may refuse, for instance when the quest is no longer active. The player is
    // then shown its decision, and the board takes over the snapshot that came with it.
    if (decision.Action != ZibboQuestFlowAction::StartCoreLevel) {
      co_await ZibboQuestUiFlow::ShowDecisionAsync(decision, ZibboQuestStartSources::BOARD, {});
      Apply(decision.Snapshot, Phase::Settled);
    }
  } catch (const std::exception& error) {
    Log::Error("{0} failed to start core level: {1}", kOwner, error.what());
  }
  _isStartingLevel = false;
  ApplyBoardInteractionState();
}

Task<> ZibboQuestBoardLayout::OpenInfoAsync() {
  if (_isPlayingTransition || _isInfoPopupOpen) co_return;
  _isInfoPopupOpen = true;
  // The exception is kept and rethrown at the end because C++ does not allow co_await inside a
  // catch block, and the flush below must run after a failure too.
  std::exception_ptr failure;
  try {
    ZibboQuestSnapshotPtr snapshot = _snapshot;
    if (!snapshot)
      snapshot =
          (co_await ZibboQuestEventRuntime::FlowCoordinator()->EvaluateEntryAsync({})).Snapshot;
    const Ref<ZibboQuestInfoPopup> popup = co_await UIManager::GetUIAsync<ZibboQuestInfoPopup>();
    co_await popup->InitializeAndShowAsync(snapshot);
  } catch (...) {
    failure = std::current_exception();
  }
  _isInfoPopupOpen = false;
  // The timer may have expired while the popup was open. Its decision was held back then and is
  // carried out now that the popup flag is cleared.
  co_await FlushPendingTerminalStateAsync();
  if (failure) std::rethrow_exception(failure);
}

Task<> ZibboQuestBoardLayout::ReturnHomeAsync() {
  return LeaveAsync([] { return LevelManager::ReturnHomepage(); });
}

Task<> ZibboQuestBoardLayout::LeaveAsync(AsyncFn<> operation) {
  if (_isReturningHome || _isPlayingTransition) co_return;
  // Stays set after a successful leave, so the buttons remain off while the board goes away. It is
  // cleared by a failure here, by the next showing or by LeaveUsable.
  _isReturningHome = true;
  ApplyBoardInteractionState();
  try {
    co_await operation();
  } catch (const std::exception& error) {
    Log::Error("{0} failed to leave the board: {1}", kOwner, error.what());
    _isReturningHome = false;
    ApplyBoardInteractionState();
  }
}

// Refreshing and the timer.

Task<> ZibboQuestBoardLayout::RefreshAsync() {
  if (_isNavigatingWithProvidedSnapshot) co_return;
  // Catches a navigation that both began and ended during the await, when the flag alone would
  // look unchanged: a version of 3 before and 4 after means the fetched result is dropped.
  const int version = _providedSnapshotNavigationVersion;
  try {
    const ZibboQuestFlowDecision decision =
        co_await ZibboQuestEventRuntime::FlowCoordinator()->EvaluateEntryAsync({});
    // A board opened with a snapshot of its own meanwhile keeps that one.
    if (_isNavigatingWithProvidedSnapshot || version != _providedSnapshotNavigationVersion)
      co_return;
    Apply(decision.Snapshot,
          ShouldPlayTransition(decision.Snapshot.get()) ? Phase::TransitionStart : Phase::Settled);
    co_await PlayLatestTransitionIfNeededAsync(decision.Snapshot);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to refresh: {1}", kOwner, error.what());
  }
}

Task<> ZibboQuestBoardLayout::HandleTimerExpiredAsync() {
  if (_isHandlingTimerExpiry || _isPlayingTransition || _isReturningHome ||
      _isNavigatingWithProvidedSnapshot)
    co_return;
  _isHandlingTimerExpiry = true;
  try {
    const ZibboQuestFlowDecision decision =
        co_await ZibboQuestEventRuntime::FlowCoordinator()->EvaluateEntryAsync({});
    if (!_isNavigatingWithProvidedSnapshot) {
      if (decision.Action == ZibboQuestFlowAction::ShowCooldown ||
          decision.Action == ZibboQuestFlowAction::ShowUnavailableUntilDailyWindow) {
        // The end of the quest is not routed over an open info popup. The board shows the settled
        // state behind it, and OpenInfoAsync carries out the stored decision afterwards.
        if (_isInfoPopupOpen) {
          _pendingTerminalDecision = decision;
          Apply(decision.Snapshot, Phase::Settled);
          ApplyBoardInteractionState(decision.Snapshot);
        } else {
          co_await RouteTerminalStateAfterTimerExpiredAsync(decision);
        }
      } else {
        // The quest goes on, so this is handled like an ordinary refresh, with a transition if one
        // is due.
        Apply(decision.Snapshot, ShouldPlayTransition(decision.Snapshot.get())
                                     ? Phase::TransitionStart
                                     : Phase::Settled);
        co_await PlayLatestTransitionIfNeededAsync(decision.Snapshot);
      }
    }
  } catch (const std::exception& error) {
    Log::Error("{0} failed to handle timer expiry: {1}", kOwner, error.what());
    _isReturningHome = false;
    ApplyBoardInteractionState();
  }
  _isHandlingTimerExpiry = false;
}

Task<> ZibboQuestBoardLayout::RouteTerminalStateAfterTimerExpiredAsync(
    ZibboQuestFlowDecision decision) {
  // Counts as leaving the board, so taps and further expiries are ignored from here on. A failure
  // logged below lifts the block again and does not reach the caller.
  _isReturningHome = true;
  ApplyBoardInteractionState();
  try {
    co_await ZibboQuestUiFlow::ShowTerminalStateAfterBoardTimerExpiredAsync(decision);
  } catch (const std::exception& error) {
    Log::Error("{0} failed to route terminal state after timer expiry: {1}", kOwner, error.what());
    _isReturningHome = false;
    ApplyBoardInteractionState();
  }
}

Task<> ZibboQuestBoardLayout::FlushPendingTerminalStateAsync() {
  // With one of these flags set the decision is not lost: it stays pending for a later call.
  if (!_pendingTerminalDecision || _isHandlingTimerExpiry || _isPlayingTransition ||
      _isReturningHome || _isNavigatingWithProvidedSnapshot)
    co_return;
  // Taken out and emptied in one step before the await, so the same decision cannot be routed
  // twice.
  const ZibboQuestFlowDecision decision = *std::exchange(_pendingTerminalDecision, std::nullopt);
  _isHandlingTimerExpiry = true;
  co_await RouteTerminalStateAfterTimerExpiredAsync(decision);
  _isHandlingTimerExpiry = false;
}

// Transitions.

bool ZibboQuestBoardLayout::IsTransitionPlayed(const ZibboQuestSnapshot* snapshot,
                                               const std::string& key) const {
  // A blank key gives nothing to remember the transition by, so it counts as played and is not
  // animated.
  if (IsBlank(key)) return true;
  // The key kept in memory covers snapshots that do not carry the mark yet, for example after
  // saving it has failed.
  if (ZibboQuestTransitionPlaybackKey::Matches(key, _lastAnimatedTransitionKey)) return true;
  return snapshot &&
         ZibboQuestTransitionPlaybackKey::Matches(key, snapshot->LastPlayedTransitionKey);
}

bool ZibboQuestBoardLayout::ShouldPlayTransition(const ZibboQuestSnapshot* snapshot) const {
  if (!snapshot) return false;
  return ZibboQuestBoardViewState::Create(*snapshot, Phase::TransitionStart).HasTransition &&
         !IsTransitionPlayed(snapshot, ZibboQuestTransitionPlaybackKey::Build(snapshot));
}

Task<> ZibboQuestBoardLayout::PlayLatestTransitionIfNeededAsync(ZibboQuestSnapshotPtr snapshot) {
  if (!snapshot) co_return;
  ZibboQuestBoardViewState settled = ZibboQuestBoardViewState::Create(*snapshot, Phase::Settled);
  ZibboQuestBoardViewState start =
      ZibboQuestBoardViewState::Create(*snapshot, Phase::TransitionStart);
  if (!start.HasTransition) co_return;
  const std::string key = ZibboQuestTransitionPlaybackKey::Build(snapshot.get());
  if (IsTransitionPlayed(snapshot.get(), key)) co_return;
  // Recorded as played before it is shown: an interrupted animation is not shown again.
  _lastAnimatedTransitionKey = key;
  // Errors derived from std::exception are logged inside, so a failed save does not keep the
  // player from seeing the transition. A refresh arriving during this wait finds the key recorded
  // above and starts no second one.
  co_await MarkTransitionPlayedAsync(key);
  co_await PlayTransitionLockedAsync(snapshot, std::move(start), std::move(settled));
}

Task<> ZibboQuestBoardLayout::MarkTransitionPlayedAsync(std::string key) {
  try {
    co_await ZibboQuestEventRuntime::EventService()->MarkTransitionPlayedAsync(key, {});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to mark transition as played: {1}", kOwner, error.what());
  }
}

Task<> ZibboQuestBoardLayout::PlayTransitionLockedAsync(ZibboQuestSnapshotPtr snapshot,
                                                        ZibboQuestBoardViewState start,
                                                        ZibboQuestBoardViewState settled) {
  // Set before the interaction state is worked out, which reads it to switch the buttons off.
  // Apply also checks it, to leave buttons and characters alone until the animation is over.
  _isPlayingTransition = true;
  HideBoardButtonsInstant();
  ApplyBoardInteractionState(snapshot);
  std::exception_ptr failure;
  try {
    co_await _transitionAnimator.PlayAsync(this, snapshot, start, settled);
  } catch (const CancelledError&) {
  } catch (...) {
    failure = std::current_exception();
  }
  _isPlayingTransition = false;
  if (ZibboQuestSnapshotPolicy::ShouldRevealBoardButtonsAfterTransition(snapshot.get())) {
    co_await PlayBoardButtonsRevealAsync();
  } else {
    HideBoardButtonsInstant();
  }
  // Runs after the reveal, so this method switches the buttons on once they have grown to full
  // size.
  ApplyBoardInteractionState(snapshot);
  if (failure) std::rethrow_exception(failure);
}

void ZibboQuestBoardLayout::HideBoardButtonsInstant() {
  _boardButtonRevealSequence.Kill();
  for (const Ref<Button>& button : _boardButtons) button->GetObject()->SetScale(0);
}

void ZibboQuestBoardLayout::ShowBoardButtonsInstant() {
  _boardButtonRevealSequence.Kill();
  for (int i = 0; i < _boardButtons.Count(); ++i)
    _boardButtons[i]->GetObject()->SetScale(_boardButtonVisibleScales[i]);
}

Task<> ZibboQuestBoardLayout::PlayBoardButtonsRevealAsync() {
  _boardButtonRevealSequence.Kill();
  // A duration of zero or less means no animation, and the buttons take their full scale at once.
  if (boardButtonRevealDurationSeconds <= 0) {
    ShowBoardButtonsInstant();
    co_return;
  }
  TweenSequence reveal = Sequence();
  // Joined and not appended, so the buttons grow together, each to its own recorded scale.
  for (int i = 0; i < _boardButtons.Count(); ++i)
    reveal = reveal.Join(ScaleTo(_boardButtons[i]->GetObject(), _boardButtonVisibleScales[i],
                                 boardButtonRevealDurationSeconds)
                             .SetEase(Ease::OutBack));
  _boardButtonRevealSequence = reveal.SetUnscaled();
  co_await _boardButtonRevealSequence.Finished();
  _boardButtonRevealSequence = {};
}

// Rendering.

ZibboQuestBoardTransitionAnimationSettings ZibboQuestBoardLayout::AnimationSettings() const {
  // The values are matched to the struct's members by position, so a new or moved member has to be
  // placed the same way in both.
  return ZibboQuestBoardTransitionAnimationSettings{jumpHeight,
                                                    jumpDurationSeconds,
                                                    failSinkDurationSeconds,
                                                    fadeDurationSeconds,
                                                    stepShakeDurationSeconds,
                                                    stepShakeStrength,
                                                    stepShakeVibrato,
                                                    stepFallOffset,
                                                    stepFallRotationDegrees,
                                                    participantStaggerSeconds,
                                                    failJumpHeightScale,
                                                    failSinkDropOffset,
                                                    failSinkHoldDelaySeconds}
      .Clamped();
}

void ZibboQuestBoardLayout::RenderBoardState(const std::optional<ZibboQuestBoardViewState>& view,
                                             bool refreshParticipants) {
  if (!view) return;
  boardVisualRoot->SetActive(true);
  SetCharacterHooksVisible(true);
  PopulateSteps(*view);
  // Steps can be redrawn without the avatars. A caller that is moving avatars passes false, and
  // they are neither reset nor put back in their places.
  if (refreshParticipants) PopulateParticipants(*view);
}

void ZibboQuestBoardLayout::SetCharacterHooksVisible(bool visible) {
  bigZibboRoot->SetActive(visible);
  rivalRoot->SetActive(visible);
}

void ZibboQuestBoardLayout::PopulateSteps(const ZibboQuestBoardViewState& view) {
  const int count = view.Steps.Count(), n = stepViews.Count();
  if (n == 0) {
    Log::Error("ZibboQuestBoardLayout has no configured step views.");
    return;
  }
  // The exchange is reached only on a mismatch and sets the flag, so the warning appears once and
  // not at every redraw.
  if (count != n && !std::exchange(_hasLoggedStepCountMismatch, true))
    Log::Warning(
        "{} has {} step views for {} steps; keep the quest's step count and the board's step views "
        "alike.",
        kOwner, n, count);
  for (int i = 0; i < n; ++i) {
    const Ref<ZibboQuestStepView>& step = stepViews[i];
    if (!step) {
      Log::Error("{0} has a missing step view at index {1}.", kOwner, i);
      continue;
    }
    // Spare views are hidden: with seven views and five steps, views 0 to 4 are filled and 5 and 6
    // switched off. With fewer views than steps, the steps beyond the last view are not drawn.
    step->GetObject()->SetActive(i < count);
    if (i < count) {
      const ZibboQuestBoardStepState& state = view.Steps[i];
      step->Initialize(state.StepIndex, state.IsCompleted, state.IsCurrent, state.IsDestroyed,
                       state.IsVisible);
    }
  }
}

void ZibboQuestBoardLayout::PopulateParticipants(const ZibboQuestBoardViewState& view) {
  participantPool->EnsureCapacity(view.Participants.Count());
  _renderedParticipants.clear();
  Ref<ZibboQuestBoardParticipantView> local;
  for (int i = 0; i < participantPool->Count(); ++i) {
    const Ref<ZibboQuestBoardParticipantView> participant = participantPool->GetView(i);
    participant->GetObject()->SetActive(i < view.Participants.Count());
    // Spare views are reset as well, so traces of an earlier animation do not show up when the
    // pool hands them out again.
    participant->ResetPresentation();
    if (i >= view.Participants.Count()) continue;
    const ZibboQuestBoardParticipantState& state = view.Participants[i];
    const Ref<Rect> rect = participant->RectTransform();
    rect->SetAnchoredPosition(GetParticipantPosition(state));
    participant->GetObject()->SetScale(1);
    participant->GetObject()->SetLocalAngles({});
    participant->ApplyAvatarIndex(state.Participant.Profile.AvatarIndex);
    if (const Ref<Object> you = participant->GetObject()->Find("you"))
      you->SetActive(state.Role == Role::LocalPlayer || state.Role == Role::LocalPlayerEliminated);
    // State, view and rect are kept together, in the order of the view state's participants. The
    // draw order below is worked out from this list.
    _renderedParticipants.push_back({state, participant, rect});
    if (state.Role == Role::LocalPlayer || state.Role == Role::LocalPlayerEliminated)
      local = participant;
  }
  // Needs the final positions, since the order follows from how far each avatar stands from the
  // player.
  ApplyParticipantDrawOrder(local);
}

// Avatars nearer the player overlap those further out; the player is drawn on top.
void ZibboQuestBoardLayout::ApplyParticipantDrawOrder(Ref<ZibboQuestBoardParticipantView> local) {
  if (_renderedParticipants.empty()) return;
  const float centre = local ? local->RectTransform()->AnchoredPosition().x
                             : _renderedParticipants[0].RectTransform->AnchoredPosition().x;
  List<Ref<ZibboQuestBoardParticipantView>> others;
  for (const auto& entry : _renderedParticipants)
    if (entry.View != local) others.push_back(entry.View);
  // The furthest comes first and so gets the lowest index. With the centre at 100 and avatars at
  // 60, 180 and 120, the distances are 40, 80 and 20, and the order is 180, 60, 120. Equal
  // distances keep their order in the list.
  std::ranges::stable_sort(others, std::greater<>(), [centre](const auto& view) {
    return std::abs(view->RectTransform()->AnchoredPosition().x - centre);
  });
  for (int i = 0; i < others.Count(); ++i) others[i]->GetObject()->SetSiblingIndex(i);
  if (local) local->GetObject()->SetAsLastSibling();
}

Vec2 ZibboQuestBoardLayout::ToPoolSpace(const Ref<Object>& anchor) const {
  if (!anchor) return {};
  // Anchors and avatars have different parents, so the anchor's position is converted into the
  // pool's space, where the avatars are placed.
  const Vec3 local = participantPool->GetObject()->ToLocal(anchor->Position());
  return {local.x, local.y};
}

Vec2 ZibboQuestBoardLayout::GetStepPosition(int visualStep) {
  // Steps outside the tower have places too: with five views, -1 is the ground, 0 to 4 are the
  // steps and 5 or more is the reward.
  if (visualStep < 0) return ToPoolSpace(groundAnchor);
  if (visualStep >= stepViews.Count()) return ToPoolSpace(rewardAnchor);
  return stepViews[visualStep] ? ToPoolSpace(stepViews[visualStep]->participantAnchor) : Vec2();
}

Vec2 ZibboQuestBoardLayout::GetFailSinkStepPosition(int visualStep) {
  // Unlike a standing place, a sink has no ground position, so a negative step is refused with an
  // exception.
  if (visualStep < 0)
    throw InvalidOperationError(fmt::format(
        "{0} cannot resolve a fail sink position for visual step {1}.", kOwner, visualStep));
  if (visualStep >= stepViews.Count()) {
    if (!rewardFailSinkAnchor)
      throw InvalidOperationError(
          "ZibboQuestBoardLayout requires an assigned rewardFailSinkAnchor.");
    return ToPoolSpace(rewardFailSinkAnchor);
  }
  return stepViews[visualStep] ? ToPoolSpace(stepViews[visualStep]->failSinkAnchor) : Vec2();
}

Vec2 ZibboQuestBoardLayout::ResolveSymmetricClusterOffset(int clusterIndex) const {
  // Avatars fill outwards in pairs, left before right: with a spacing of 40, indices 0 to 3 land
  // at -40, 40, -80 and 80. The middle stays free for the player. The height factor runs 0, 1, 1,
  // 0, so neighbours do not form one straight row.
  const int c = std::max(0, clusterIndex), ring = c / 2 + 1, side = c % 2 == 1 ? 1 : -1;
  return {side * ring * activeClusterHorizontalSpacing,
          activeClusterAlternateYOffset * ((c + c / 2) % 2)};
}

Vec2 ZibboQuestBoardLayout::GetParticipantPosition(const ZibboQuestBoardParticipantState& state) {
  const Vec2 base = GetStepPosition(state.TargetStep);
  if (state.Role == Role::LocalPlayer || state.Role == Role::LocalPlayerEliminated)
    return base + localPlayerOffset;
  // The others take only the horizontal part of the player's offset, which centres the cluster on
  // the player. With a step at (200, 300), an offset of (10, 5) and a spacing of 40, the player
  // stands at (210, 305) and index 0 at (170, 300).
  return Vec2(base.x + localPlayerOffset.x, base.y) +
         ResolveSymmetricClusterOffset(state.ClusterIndex);
}

Vec2 ZibboQuestBoardLayout::GetFailSinkPosition(const ZibboQuestBoardParticipantState& state) {
  // A faller drops towards the step above its own, into the lava behind the tower.
  const Vec2 base = GetFailSinkStepPosition(state.TargetStep + 1);
  if (state.Role == Role::LocalPlayer || state.Role == Role::LocalPlayerEliminated)
    return base + localPlayerOffset;
  return Vec2(base.x + localPlayerOffset.x, base.y) +
         ResolveSymmetricClusterOffset(state.ClusterIndex);
}

Ref<ZibboQuestStepView> ZibboQuestBoardLayout::TryGetStepView(int stepIndex) const {
  // An index off the tower gives null here, whereas GetStepPosition turns it into the ground or
  // the reward.
  if (stepIndex < 0 || stepIndex >= stepViews.Count()) return nullptr;
  return stepViews[stepIndex];
}

Task<> ZibboQuestBoardLayout::PlayCompletionRevealIfNeededAsync(ZibboQuestSnapshotPtr snapshot) {
  // The reveal is optional: without one the caller gets an empty task to await. Whether the
  // snapshot deserves a reveal is decided in PlayAsync.
  if (!completionReveal) return {};
  return completionReveal->PlayAsync(std::move(snapshot));
}

}  // namespace pondero
