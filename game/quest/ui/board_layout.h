/*
 * Declares the quest's board page and the helper that decides what its buttons do. The helper
 * derives both the play label and the main action from one question, whether a stop's page leads,
 * so the two answers rest on the same page. The layout holds the scene objects and tuning values,
 * and opens its drawing and position methods to the transition animator. During a play, control
 * runs both ways: the layout owns the animator, and the animator has the layout draw the start
 * state, reads where its rects stand, moves them, and has it draw the settled state.
 */
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/layout_base.h"
#include "game/flow/stops/flow_stop_page.h"
#include "game/quest/ui/board_characters.h"
#include "game/quest/ui/board_transition.h"
#include "game/quest/ui/board_views.h"
#include "game/quest/ui/countdown_view.h"

namespace pondero {

// What the board's three buttons mean: with a stop's page claimed they move the stop on, without
// one they start the quest level or leave.
class ZibboQuestBoardButtons {
 public:
  ZibboQuestBoardButtons(AsyncFn<> playLevelAsync, AsyncFn<> returnHomeAsync);

  Event<> PageHandedBack;

  void Claim(FlowStopPagePtr page, AsyncFn<> exitWithoutPageAsync);
  void SetPage(FlowStopPagePtr page);
  void Drop();
  void MarkShown();
  Task<> MainAsync();
  Task<> CloseAsync();

  bool IsPageOpen() const { return _page && !_page->IsLeft(); }
  // True from the moment the page has an exit until it is handed back. This covers the gap in
  // which the page is no longer open but still belongs to the board's own action.
  bool IsPageLeftByBoard() const {
    return _page && _page->Exit().has_value() && !_page->IsHandedBack();
  }
  // A page the board itself has left goes on leading, so the label and the action do not flip back
  // to the bare board's meaning while that exit is under way. Null means that no page leads.
  FlowStopPagePtr LeadingPage() const {
    return IsPageOpen() || IsPageLeftByBoard() ? _page : nullptr;
  }
  // With no leading page both this and MainStartsLevel are true, so a board on its own says play
  // and plays.
  bool ShowsPlayLabel() const { return !LeadingPage() || LeadingPage()->ShowsPlayLabel(); }
  bool MainStartsLevel() const {
    return !LeadingPage() || LeadingPage()->MainAction() == FlowStopPageMainAction::PlayHere;
  }
  // The buttons mean something else than when the player last saw them.
  bool IsShownStale() const;

 private:
  AsyncFn<> _playLevelAsync, _returnHomeAsync, _exitWithoutPageAsync;
  FlowStopPagePtr _page;
  Subscription _handedBack;
  // Optionals rather than plain bools, so that nothing recorded yet can be told from a recorded
  // false.
  std::optional<bool> _shownPlayLabel, _shownMainStartsLevel, _shownPageLeftByBoard;
};

// The quest's page: the tower of the run, who is left, the pool, the time left, and the transition
// that the player has not seen yet, played once.
class ZibboQuestBoardLayout final : public LayoutBase {
 public:
  Ref<Button> closeButton, infoButton, playLevelButton;
  Ref<Label> playLevelText;
  LocalizedString playLabel, continueLabel;
  Ref<Label> progressText, playersText, rewardText;
  Ref<ZibboQuestCountdownView> timerView;
  Ref<Object> boardVisualRoot, bigZibboRoot, rivalRoot;
  List<Ref<ZibboQuestStepView>> stepViews;
  Ref<Object> groundAnchor, rewardAnchor, rewardFailSinkAnchor;
  Ref<ZibboQuestBoardParticipantPool> participantPool;
  Ref<ZibboQuestBoardCharacterAnimations> characterAnimations;
  OptionalRef<ZibboQuestBoardCompletionReveal> completionReveal;
  // Participant positioning, in the avatar pool's units.
  Vec2 localPlayerOffset{0, 0};
  // The alternate offset is vertical and the spacing horizontal, both applied around a shared
  // step.
  float activeClusterHorizontalSpacing = 20, activeClusterAlternateYOffset = 14;
  // The transition.
  float jumpHeight = 90, jumpDurationSeconds = 0.38f, failSinkDurationSeconds = 0.35f,
        fadeDurationSeconds = 0.2f, stepShakeDurationSeconds = 0.25f;
  // With y at 0 the step jolts sideways only.
  Vec2 stepShakeStrength{10, 0};
  // Swings per second of shaking: 24 over the 0.25 s above gives 6 full swings.
  int stepShakeVibrato = 24;
  Vec2 stepFallOffset{0, -100};
  // The fail height multiplies the win height, so 90 * 1.25 gives 112.5 before each participant's
  // own variation is applied.
  float stepFallRotationDegrees = 25, participantStaggerSeconds = 0.025f,
        failJumpHeightScale = 1.25f, failSinkDropOffset = 50, failSinkHoldDelaySeconds = 0.1f,
        boardButtonRevealDurationSeconds = 0.1f;
  // Names the public fields above one by one, so a field added, renamed or removed there has to be
  // changed here too.
  FIELDS(LayoutBase, closeButton, infoButton, playLevelButton, playLevelText, playLabel,
         continueLabel, progressText, playersText, rewardText, timerView, boardVisualRoot,
         bigZibboRoot, rivalRoot, stepViews, groundAnchor, rewardAnchor, rewardFailSinkAnchor,
         participantPool, characterAnimations, completionReveal, localPlayerOffset,
         activeClusterHorizontalSpacing, activeClusterAlternateYOffset, jumpHeight,
         jumpDurationSeconds, failSinkDurationSeconds, fadeDurationSeconds,
         stepShakeDurationSeconds, stepShakeStrength, stepShakeVibrato, stepFallOffset,
         stepFallRotationDegrees, participantStaggerSeconds, failJumpHeightScale,
         failSinkDropOffset, failSinkHoldDelaySeconds, boardButtonRevealDurationSeconds)

  // Opens the board on this snapshot: it claims the stop's board page when one is offered, and
  // leaves through `exitWithoutPage` when its close button finds none.
  Task<> InitializeAndNavigateAsync(ZibboQuestSnapshotPtr snapshot, AsyncFn<> exitWithoutPage);
  // Its buttons back at their size and working, as when a sequence that held them is given up.
  void LeaveUsable();

  // For the transition.
  const List<ZibboQuestRenderedParticipantView>& RenderedParticipants() const {
    // Hands out the layout's own list, not a copy. The transition takes its starting points from
    // the rects in it, so the start state must be drawn before the list is read.
    return _renderedParticipants;
  }
  // The animator uses the result without a null test, so this field must be set before a
  // transition plays; the pool below is tested before its reset.
  Ref<ZibboQuestBoardCharacterAnimations> CharacterAnimations() const {
    return characterAnimations;
  }
  Ref<ZibboQuestBoardParticipantPool> ParticipantPool() const { return participantPool; }
  ZibboQuestBoardTransitionAnimationSettings AnimationSettings() const;
  // The view may be empty: the animator passes the settled state on as it got it when there is no
  // transition to play.
  void RenderBoardState(const std::optional<ZibboQuestBoardViewState>& view,
                        bool refreshParticipants);
  void SetCharacterHooksVisible(bool visible);
  // Asked for settled states while the start state is still on the board, so the answer has to
  // follow from the state passed in and not from what is drawn.
  Vec2 GetParticipantPosition(const ZibboQuestBoardParticipantState& state);
  Vec2 GetFailSinkPosition(const ZibboQuestBoardParticipantState& state);
  // Visual steps start at 0, with -1 for before the first step and the step count itself for the
  // reward.
  Vec2 GetStepPosition(int visualStep);
  Vec2 GetFailSinkStepPosition(int visualStep);
  Vec2 ResolveSymmetricClusterOffset(int clusterIndex) const;
  // A null result is allowed for; the transition then leaves out the breaking step and still moves
  // the participants.
  Ref<ZibboQuestStepView> TryGetStepView(int stepIndex) const;
  // Awaited after the falls and their effects have ended and before the settled state is drawn.
  Task<> PlayCompletionRevealIfNeededAsync(ZibboQuestSnapshotPtr snapshot);

  void OnCreate() override;
  void OnDestroy() override;
  void OnBackButtonSignalReceived() override { CloseAsync(); }

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Apply(ZibboQuestSnapshotPtr snapshot, ZibboQuestBoardRenderPhase phase);
  void ApplyBoardInteractionState(ZibboQuestSnapshotPtr snapshot = nullptr);
  void ApplyPlayLabel();
  Task<> RefreshAsync();
  Task<> PlayLatestTransitionIfNeededAsync(ZibboQuestSnapshotPtr snapshot);
  bool ShouldPlayTransition(const ZibboQuestSnapshot* snapshot) const;
  bool IsTransitionPlayed(const ZibboQuestSnapshot* snapshot, const std::string& key) const;
  // The key is taken by value, so the coroutine keeps its own string across suspensions, whatever
  // becomes of the caller's.
  Task<> MarkTransitionPlayedAsync(std::string key);
  // Both states come by value for the same reason: they must last as long as the animation, not as
  // long as the call.
  Task<> PlayTransitionLockedAsync(ZibboQuestSnapshotPtr snapshot, ZibboQuestBoardViewState start,
                                   ZibboQuestBoardViewState settled);
  Task<> PlayBoardButtonsRevealAsync();
  void HideBoardButtonsInstant();
  void ShowBoardButtonsInstant();
  Task<> MainAsync();
  Task<> CloseAsync();
  Task<> RouteTapAsync(AsyncFn<> operation);
  Task<> PlayLevelAsync();
  Task<> OpenInfoAsync();
  Task<> ReturnHomeAsync();
  Task<> LeaveAsync(AsyncFn<> operation);
  Task<> HandleTimerExpiredAsync();
  Task<> RouteTerminalStateAfterTimerExpiredAsync(ZibboQuestFlowDecision decision);
  Task<> FlushPendingTerminalStateAsync();
  void PopulateSteps(const ZibboQuestBoardViewState& view);
  void PopulateParticipants(const ZibboQuestBoardViewState& view);
  void ApplyParticipantDrawOrder(Ref<ZibboQuestBoardParticipantView> local);
  Vec2 ToPoolSpace(const Ref<Object>& anchor) const;

  List<ZibboQuestRenderedParticipantView> _renderedParticipants;
  // Holds a Ref back to this layout while it plays, and lets go of it when the play completes or
  // on Stop.
  ZibboQuestBoardTransitionAnimator _transitionAnimator;
  List<Ref<Button>> _boardButtons;
  List<Vec3> _boardButtonVisibleScales;
  Tween _boardButtonRevealSequence;
  ZibboQuestSnapshotPtr _snapshot;
  bool _isStartingLevel = false, _isReturningHome = false, _isPlayingTransition = false,
       _isNavigatingWithProvidedSnapshot = false, _hasLoggedStepCountMismatch = false,
       _isHandlingTimerExpiry = false, _isInfoPopupOpen = false;
  int _providedSnapshotNavigationVersion = 0;
  std::string _lastAnimatedTransitionKey;
  std::optional<ZibboQuestFlowDecision> _pendingTerminalDecision;
  std::unique_ptr<ZibboQuestBoardButtons> _buttons;
  std::optional<bool> _appliedPlayLabel;
  Subscription _refreshRequested, _timerExpired;
};

}  // namespace pondero
