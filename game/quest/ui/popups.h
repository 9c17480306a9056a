/*
 * Declares the quest's popups, from invitation through finding players and rules to reward or
 * cooldown. Most are shown with a snapshot through InitializeAndShowAsync. The two built on the
 * completing popup return a Task<bool>, so the code that shows them can await the player's answer
 * and decide whether to go on; the others return a plain task. Widgets and texts are public
 * fields, while the state of a show is private.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/core/ui/widgets/info_page_reveal.h"
#include "game/quest/model/quest_state.h"
#include "game/quest/ui/board_views.h"
#include "game/quest/ui/countdown_view.h"

namespace pondero {

// Invites the player to a run; its start button starts or resumes it.
class ZibboQuestStartPopup final : public PopupBase {
 public:
  Ref<Button> closeButton, startButton;
  Ref<Label> bodyText;
  LocalizedString startBodyText;
  // Every public field of a popup appears in its list, and private state such as _source does not;
  // a field added above needs its entry here.
  FIELDS(PopupBase, closeButton, startButton, bodyText, startBodyText)

  Task<> InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot, std::string source);
  void OnCreate() override;

 private:
  Task<> StartEventAsync();
  // Has a readable value from the start, so a start with no source given does not carry an empty
  // one.
  std::string _source = "unknown";
};

// Why no run can be played now, and the time until the next.
class ZibboQuestCooldownPopup final : public PopupBase {
 public:
  Ref<Button> closeButton;
  Ref<Label> bodyText;
  Ref<ZibboQuestCountdownView> timerView;
  LocalizedString expiredCooldownBodyText, failedCooldownBodyText, winCooldownBodyText;
  FIELDS(PopupBase, closeButton, bodyText, timerView, expiredCooldownBodyText,
         failedCooldownBodyText, winCooldownBodyText)

  Task<> InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot);
  void OnCreate() override;

 private:
  // Used for the first show and again after an expiry, so it sets both body text and timer target
  // every time and relies on nothing from the earlier snapshot.
  void Apply(const ZibboQuestSnapshot& snapshot);
  Task<> RefreshFromExpiryAsync();
  // Set for the length of one expiry refresh, across its awaits, so that two never run side by
  // side.
  bool _isRefreshingFromExpiry = false;
};

// A popup that ends with an answer: the finding-players reveal and the rules share this.
class ZibboQuestCompletingPopup : public PopupBase {
 public:
  // Closes the popup and gives the show its answer; once.
  Task<> CompleteAsync(bool shouldContinue);
  void OnBackButtonSignalReceived() override;

 protected:
  Task<bool> BeginShow();
  // Each completing popup supplies its own stop, since what may still be running differs: a tween
  // sequence in one, a page reveal in the other.
  virtual void StopForCompletion() = 0;
  // Refuses Back unless a subclass says otherwise; the rules popup does so once it can be
  // completed.
  virtual bool AcceptsBack() const { return false; }
  // Empty tasks replace the base class's show and hide animations, for the popup and its disabler
  // alike; these popups have reveals of their own.
  Task<> PlayDisplayAnimationAsync() override { return {}; }
  Task<> PlayHideAnimationAsync() override { return {}; }
  Task<> PlayDisablerDisplayAnimationAsync() override { return {}; }
  Task<> PlayDisablerHideAnimationAsync() override { return {}; }
  // True before the first show, while closing and after the answer. The empty optional is tested
  // before it is read, so that order must stay. Code that finds this true has no open show left to
  // answer.
  bool IsCompletingOrDone() const { return _isCompleting || !_completion || _completion->IsDone(); }

 private:
  // Optional because there is nothing to answer until a show begins; a TaskSource serves a single
  // answer, so each show needs its own.
  std::optional<TaskSource<bool>> _completion;
  bool _isCompleting = false;
};

// The run's players are found: avatars pop in while a counter climbs.
class ZibboQuestFindingPlayersPopup final : public ZibboQuestCompletingPopup {
 public:
  Ref<Button> continueButton;
  Ref<Label> rewardCountText, playerCountText, continueText;
  Ref<Object> avatarsRoot;
  float avatarRevealDurationSeconds = 0.1f, revealTotalDurationSeconds = 3.5f,
        finalHoldSeconds = 0.25f;
  FIELDS(ZibboQuestCompletingPopup, continueButton, rewardCountText, playerCountText, continueText,
         avatarsRoot, avatarRevealDurationSeconds, revealTotalDurationSeconds, finalHoldSeconds)

  Task<bool> InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot);
  void OnCreate() override;

 private:
  void StopForCompletion() override;
  void PrepareAvatars();
  Task<> PlayRevealAsync(int participants);

  // Neither list is in FIELDS, so both start empty and have to be filled before a reveal can use
  // them.
  List<Ref<ZibboQuestAvatarDisplay>> _avatarDisplays;
  List<Vec3> _avatarVisibleScales;
  Tween _avatarRevealSequence;
};

// The run explained: its players, its steps and its pool, shown step by step.
class ZibboQuestInfoPopup final : public ZibboQuestCompletingPopup {
 public:
  Ref<Button> continueButton;
  Ref<Label> continueText, rewardCountText, playersDescriptionText, levelsDescriptionText,
      rewardDescriptionText;
  LocalizedString playersDescriptionLocalizedText, levelsDescriptionLocalizedText,
      rewardDescriptionLocalizedText;
  InfoPageRevealSteps revealSteps;
  float imageRevealDurationSeconds = 0.25f, textRevealDurationSeconds = 0.25f,
        arrowRevealDurationSeconds = 0.25f, revealOverlapRatio = 0.5f, revealStartScale = 0.5f;
  FIELDS(ZibboQuestCompletingPopup, continueButton, continueText, rewardCountText,
         playersDescriptionText, levelsDescriptionText, rewardDescriptionText,
         playersDescriptionLocalizedText, levelsDescriptionLocalizedText,
         rewardDescriptionLocalizedText, revealSteps, imageRevealDurationSeconds,
         textRevealDurationSeconds, arrowRevealDurationSeconds, revealOverlapRatio,
         revealStartScale)

  Task<bool> InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot);
  void OnCreate() override;

 private:
  void StopForCompletion() override;
  // Back follows the same flag as completion, so it cannot cut the explanation short before the
  // popup is ready.
  bool AcceptsBack() const override { return _canComplete; }
  void SetButtons(bool on);
  InfoPageReveal& Reveal();

  // Owned by this popup alone and empty at first; a reference to the reveal must not be kept
  // beyond the popup's life.
  std::unique_ptr<InfoPageReveal> _reveal;
  bool _canComplete = false;
};

// The pool, the winners and the player's share; its claim button pays the share.
class ZibboQuestRewardPopup final : public PopupBase {
 public:
  static constexpr int MaxVisibleCoWinners = 15;

  Ref<Button> claimButton;
  Ref<Label> rewardCountText;
  Ref<Object> singleWinnerRoot, sharedWinnersRoot;
  Ref<ZibboQuestAvatarDisplay> singleWinnerAvatarDisplay, sharedPlayerAvatarDisplay;
  Ref<Label> singleBodyText, singleRewardText, sharedBodyText, sharedRewardText;
  // The bulb beside the share, where the claimed bulbs start their flight.
  Ref<Rect> singleRewardIcon, sharedRewardIcon;
  Ref<Object> sharedWinnersContainer;
  Ref<ZibboQuestAvatarDisplay> sharedWinnerTemplate;
  // The only optional widget here, so it has to be tested before use, as ZibboQuestAvatarDisplay
  // does with its frame.
  OptionalRef<Object> confetti;
  LocalizedString singleWinnerBodyText, sharedWinnerBodyText;
  FIELDS(PopupBase, claimButton, rewardCountText, singleWinnerRoot, sharedWinnersRoot,
         singleWinnerAvatarDisplay, sharedPlayerAvatarDisplay, singleBodyText, singleRewardText,
         sharedBodyText, sharedRewardText, singleRewardIcon, sharedRewardIcon,
         sharedWinnersContainer, sharedWinnerTemplate, confetti, singleWinnerBodyText,
         sharedWinnerBodyText)

  Task<> InitializeAndShowAsync(ZibboQuestSnapshotPtr snapshot, AsyncFn<> returnAfterClaimAsync);
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // The empty override keeps the base class's handling of Back from running, so Back does not
  // dismiss an unclaimed reward.
  void OnBackButtonSignalReceived() override {}

 protected:
  // As in the completing popups, empty tasks stand in for the base animations.
  Task<> PlayDisplayAnimationAsync() override { return {}; }
  Task<> PlayHideAnimationAsync() override { return {}; }
  Task<> PlayDisablerDisplayAnimationAsync() override { return {}; }
  Task<> PlayDisablerHideAnimationAsync() override { return {}; }

 private:
  void Apply(ZibboQuestSnapshotPtr snapshot);
  Task<> ClaimAsync();
  Task<> RefreshSnapshotAsync();

  ZibboQuestSnapshotPtr _snapshot;
  Ref<Rect> _rewardIcon;
  AsyncFn<> _returnAfterClaimAsync;
  Subscription _refresh;
};

}  // namespace pondero
