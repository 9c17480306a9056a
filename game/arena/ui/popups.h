/*
 * Declares the arena's popups: the info page, the match start, the result, the personal path and
 * the collecting of rewards, along with the step row and the scatter layout. Each popup takes a
 * view model in OpenAsync and returns a task inside a task, the outer for opening and the inner
 * for closing. Popups are reused, so work that outlasts an opening carries its session id and is
 * matched against the current one. The public references and numbers are settings named in FIELDS;
 * the private members hold the state of an opening.
 */
#pragma once

#include <memory>
#include <optional>

#include "engine/ui/layout/layout.h"
#include "game/arena/ui/arena_popup.h"
#include "game/arena/ui/board_layout.h"
#include "game/arena/ui/chest_view.h"
#include "game/arena/ui/countdown_view.h"
#include "game/arena/ui/ladder_path_views.h"
#include "game/arena/ui/screen_models.h"
#include "game/core/ui/widgets/info_page_reveal.h"
#include "game/core/ui/widgets/recycled_list.h"
#include "game/extras/flights/home_reward_flights.h"
#include "game/libs/prelude.h"

namespace pondero {

// How the arena works, revealed a step at a time; in the tutorial it follows the join.
class ZibboArenaInfoPopup final : public ZibboArenaPopup {
 public:
  // At most one of the two is on, and neither while the page is locked: the first in the tutorial,
  // the second outside it.
  Ref<Object> tapToContinueRoot, tapToCloseRoot;
  Ref<Button> tapArea;
  Ref<ZibboArenaLadderView> ladder;
  InfoPageRevealSteps revealSteps;
  // Handed to InfoPageReveal when it is first built; that object is then kept for later openings.
  float imageRevealDurationSeconds = 0.25f, textRevealDurationSeconds = 0.25f,
        arrowRevealDurationSeconds = 0.25f, revealOverlapRatio = 0.5f, revealStartScale = 0.5f;
  FIELDS(ZibboArenaPopup, tapToContinueRoot, tapToCloseRoot, tapArea, ladder, revealSteps,
         imageRevealDurationSeconds, textRevealDurationSeconds, arrowRevealDurationSeconds,
         revealOverlapRatio, revealStartScale)

  Task<Task<>> OpenAsync(ZibboArenaInfoViewModel model);
  // False from the start of an opening until its reveal has ended, and again once closing begins.
  bool CanClose() const { return _canClose; }
  void OnCreate() override;
  void OnDisable() override;
  // Goes through the same check as a tap, so it does nothing during the reveal.
  void OnBackButtonSignalReceived() override { Close(); }

 protected:
  // A string literal lasts as long as the program, so the returned view stays valid.
  std::string_view OwnerName() const override { return "ZibboArenaInfoPopup"; }
  // The four animations are empty, because this page comes in through its own reveal.
  Task<> PlayDisplayAnimationAsync() override { return {}; }
  Task<> PlayHideAnimationAsync() override { return {}; }
  Task<> PlayDisablerDisplayAnimationAsync() override { return {}; }
  Task<> PlayDisablerHideAnimationAsync() override { return {}; }

 private:
  void SetClosable(bool canClose, bool tutorial);
  void Close();
  // Unlocks the page at its end, but only if the given session is still the current one and the
  // popup is visible.
  Task<> RevealAsync(int session, bool tutorial);
  InfoPageReveal& Reveal();

  // Null until the first opening. Close and OnDisable test it directly, so that they do not build
  // a reveal just to stop it.
  std::unique_ptr<InfoPageReveal> _reveal;
  // The tutorial flag is kept from the model because Close needs it after OpenAsync has returned.
  bool _canClose = false, _isTutorial = false;
};

// The match has begun: the time it runs, and on to the board or not.
class ZibboArenaStartedPopup final : public ZibboArenaPopup {
 public:
  Ref<ZibboArenaCountdownView> countdown;
  Ref<Button> closeButton, continueButton;
  Ref<Label> bodyText;
  LocalizedString startedTitle, startedBody;
  FIELDS(ZibboArenaPopup, countdown, closeButton, continueButton, bodyText, startedTitle,
         startedBody)

  // The inner task says whether the player went on.
  Task<Task<bool>> OpenAsync(ZibboArenaStartedViewModel model);
  void OnCreate() override;

 protected:
  std::string_view OwnerName() const override { return "ZibboArenaStartedPopup"; }

 private:
  // The last session left by the continue button. The inner task compares it with its own id, so
  // it need not be cleared between openings.
  int _continuedSessionId = 0;
};

// The end of a match: the place, its reward, the path as it stood and the final board.
class ZibboArenaResultPopup final : public ZibboArenaPopup {
 public:
  Ref<Object> pairRankBoxRoot;
  Ref<Label> pairRankText;
  Ref<Object> singleRankBoxRoot;
  Ref<Label> singleRankText;
  Ref<Object> noRankBoxRoot, rewardBoxRoot, firstChest, secondChest, thirdChest;
  Ref<ZibboArenaRewardItemView> singleReward;
  Ref<ZibboArenaRewardListView> rewards;
  Ref<ZibboArenaPathView> path;
  Ref<RecycledList> rows;
  Ref<Object> loadingRoot, offlineRoot;
  LocalizedString defaultPlayerName;
  Ref<Button> infoButton, actionButton;
  Ref<Object> claimLabelRoot, continueLabelRoot;
  FIELDS(ZibboArenaPopup, pairRankBoxRoot, pairRankText, singleRankBoxRoot, singleRankText,
         noRankBoxRoot, rewardBoxRoot, firstChest, secondChest, thirdChest, singleReward, rewards,
         path, rows, loadingRoot, offlineRoot, defaultPlayerName, infoButton, actionButton,
         claimLabelRoot, continueLabelRoot)

  using OpenCollect = AsyncFn<ZibboArenaScreenHandle(ZibboArenaRewardCollectViewModel)>;
  // The caller passes in how rewards are collected, so this popup does not need to know where the
  // collect popup comes from.
  Task<Task<>> OpenAsync(ZibboArenaResultViewModel loading, OpenCollect openCollectAsync);
  // Takes the id of the opening the model belongs to, since a result may arrive long after the
  // popup was opened.
  void Render(ZibboArenaResultViewModel model, int sessionId);
  // A reference to the popup's own copy; copy it to keep it longer than the popup.
  const ZibboArenaResultViewModel& Model() const { return _model; }
  void OnCreate() override;
  void OnBackButtonSignalReceived() override;

 protected:
  std::string_view OwnerName() const override { return "ZibboArenaResultPopup"; }

 private:
  void Apply(const ZibboArenaResultViewModel& model);
  Task<> ActAsync();
  Task<bool> OpenCollectAsync(int session);

  ZibboArenaResultViewModel _model;
  OpenCollect _openCollectAsync;
  bool _collectFailed = false;
  // Empty as long as there is no collect popup's closing to wait for.
  std::optional<Task<>> _collectClosed;
  int _collectSessionId = 0;
};

// One row of the recycled list. A row may be given another step later, so Render sets each part
// again, including those that are off.
class ZibboArenaPersonalStepView final : public Component {
 public:
  Ref<ZibboArenaRewardListView> rewards;
  Ref<Label> numberText;
  Ref<Object> reachedRoot, lockedRoot;
  // Fills upwards: its lower anchor is 0 and its upper one the step's fill, held between 0 and 1.
  Ref<Rect> barFill;
  FIELDS(Component, rewards, numberText, reachedRoot, lockedRoot, barFill)

  void Render(const ZibboArenaPersonalStepModel& step);
};

// Every step of the personal path, the last at the top, centred on the one being worked on.
class ZibboArenaPersonalRewardsPopup final : public ZibboArenaPopup {
 public:
  Ref<RecycledList> steps;
  Ref<Button> closeButton;
  FIELDS(ZibboArenaPopup, steps, closeButton)

  Task<Task<>> OpenAsync(ZibboArenaPersonalRewardsViewModel model);
  void OnCreate() override;

 protected:
  std::string_view OwnerName() const override { return "ZibboArenaPersonalRewardsPopup"; }

 private:
  // Called from the activation callback with the model held by that callback, so the popup keeps
  // no copy.
  void Show(const ZibboArenaPersonalRewardsViewModel& model);
};

// Spreads up to five reward lines about the middle of their container, the bottom row a pair.
class ZibboArenaRewardScatterLayout final : public Layout {
 public:
  float pairHalfWidth = 302, lonePairHalfWidth = 155, maxRowSpacing = 181, blockHeight = 460,
        pairTilt = 12;
  Vec2 blockOffset{0, 13};
  FIELDS(Layout, pairHalfWidth, lonePairHalfWidth, maxRowSpacing, blockHeight, pairTilt,
         blockOffset)

  struct Slot {
    // Slots compare by both numbers, so row 1 column 0 differs from row 1 column 1.
    int Row = 0, Column = 0;
    bool operator==(const Slot&) const = default;
  };
  static List<Slot> TakenSlots(int count);
  // Static, so it takes the sizes as arguments instead of reading the fields above, and positions
  // can be worked out without a layout object.
  static List<Vec2> PositionsFor(int count, float pairHalfWidth, float lonePairHalfWidth,
                                 float maxRowSpacing, float blockHeight, float pairTilt);
  void Arrange(Axis axis) override;
};

// Where every arena reward is collected: a chest first for a top rank, the lines fly out of it,
// and a tap pays them and flies them home.
class ZibboArenaRewardCollectPopup final : public ZibboArenaPopup {
 public:
  Ref<ZibboArenaChestView> chest;
  Ref<ZibboArenaRewardListView> rewards;
  Ref<Button> tapArea;
  Ref<Object> tapLabelRoot;
  Ref<CanvasGroup> tapLabelGroup;
  float rewardStaggerSeconds = 0.12f, rewardFlightSeconds = 0.65f, rewardStartScale = 0.35f,
        rewardRiseLift = 380, rewardLandingLift = 160, tapLabelDelaySeconds = 0.15f,
        tapLabelFadeSeconds = 0.2f;
  FIELDS(ZibboArenaPopup, chest, rewards, tapArea, tapLabelRoot, tapLabelGroup,
         rewardStaggerSeconds, rewardFlightSeconds, rewardStartScale, rewardRiseLift,
         rewardLandingLift, tapLabelDelaySeconds, tapLabelFadeSeconds)

  Task<Task<>> OpenAsync(ZibboArenaRewardCollectViewModel model, ZibboArenaScreenHost host);
  void CancelReveal();
  void ShowRewards();
  // Reads the button itself, so there is no second flag to keep in step with it.
  bool IsTappable() const { return tapArea->interactable; }
  const ZibboArenaRewardCollectViewModel& Model() const { return _model; }

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Deliberately empty: the back button neither closes this popup nor collects.
  void OnBackButtonSignalReceived() override {}

 protected:
  std::string_view OwnerName() const override { return "ZibboArenaRewardCollectPopup"; }

 private:
  // One reward line on its way out: the line, where it starts and the place it goes to.
  struct LineFlight {
    Ref<Rect> Line;
    Vec2 Start;
    Vec3 Place;
  };

  // Takes a token besides the session id, so a reveal can be cancelled while it waits.
  Task<> RevealAsync(ZibboArenaChestTier tier, int session, CancellationToken token);
  bool TryBringOut();
  // The last argument is a reference, so a call can change the caller's flag.
  void DrawBringOut(const List<LineFlight>& flights, float t, float labelAt, bool& labelOn);
  void Collect();
  Task<> ClosedAndLandedAsync(Task<> closed, int session);

  ZibboArenaRewardCollectViewModel _model;
  ZibboArenaScreenHost _host = ZibboArenaScreenHost::Home;
  std::shared_ptr<IHomeRewardFlights> _flights;
  // Empty when there is no reveal to cancel.
  std::optional<CancellationSource> _reveal;
  Tween _rewardsOut;
  // Lets a waiting task be finished from elsewhere in the popup; the session id beside it tells
  // which opening it belongs to.
  std::optional<TaskSource<bool>> _landed;
  int _landedSessionId = 0;
};

}  // namespace pondero
