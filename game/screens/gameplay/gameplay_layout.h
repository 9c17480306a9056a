/*
 * Declares the gameplay screen, which is a UI layout and also the IGameplayHud that a level
 * drives. Much of the interface is passed on to child widgets such as the token row and the level
 * end controller. The layout itself keeps the stage numbers, the cinematic callbacks, the fade-in
 * tween and the stop host. Initialize fills in the per-level part of that state, so it comes
 * before the calls for stages, tokens and cinematics.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/animation/camera_shaker.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/ui/layout_base.h"
#include "game/flow/level_end/level_end_screen_controller.h"
#include "game/flow/stops/layout_stop_host.h"
#include "game/level/gameplay_hud.h"
#include "game/screens/boosters/skip_level_popup.h"
#include "game/screens/gameplay/zibbo_token_row.h"
#include "game/screens/hints/hints_popup.h"
#include "game/screens/widgets/small_buttons.h"
#include "game/screens/widgets/watch_rewarded_ad.h"

namespace pondero {

// The screen around a level: the pad it is drawn on, its question, the tokens and the buttons.
class GameplayLayout final : public LayoutBase, public IGameplayHud {
 public:
  static constexpr auto GAMEPLAY_REWARDED_SOURCE = "gameplay";

  // Takes the level number as its argument. Daily levels show a date instead.
  LocalizedString levelLocalizedString;
  // Both lists are switched on from the front: the first entries show and the surplus is hidden. A
  // stage has a dot only if the list is long enough.
  List<Ref<Image>> backgroundPapers, stageDots;
  Picture activeStageDotSprite, inactiveStageDotSprite;
  Ref<ZibboTokenRow> tokenRow;
  // Separate groups let the endings differ: success fades the buttons and tokens, and failure the
  // items as well.
  Ref<CanvasGroup> gameplayItemsCanvasGroup, gameplayButtonsCanvasGroup, zibboTokenViewsCanvasGroup;
  Ref<Label> levelText, questionText, mistakeText;
  Ref<Button> homeButton, hintsButton, skipLevelButton, superHintButton, skipCinematicButton;
  Ref<SettingsGameplayButton> levelMenuButton;
  Ref<HintsPopup> hintsPopup;
  Ref<SkipLevelPopup> skipLevelPopup;
  Ref<BoosterBar> boosterBar;
  Ref<WatchRewardedAd> gameplayRewardedButton;
  Ref<LevelEndScreenController> levelEndScreenController;
  Ref<CameraShaker> cameraShaker;
  Ref<CanvasGroup> cinematicHolder;
  Ref<Object> cinematicDisplay, cinematicLoading;
  FIELDS(LayoutBase, levelLocalizedString, backgroundPapers, stageDots, activeStageDotSprite,
         inactiveStageDotSprite, tokenRow, gameplayItemsCanvasGroup, gameplayButtonsCanvasGroup,
         zibboTokenViewsCanvasGroup, levelText, questionText, mistakeText, homeButton,
         levelMenuButton, hintsButton, skipLevelButton, superHintButton, skipCinematicButton,
         hintsPopup, skipLevelPopup, boosterBar, gameplayRewardedButton, levelEndScreenController,
         cameraShaker, cinematicHolder, cinematicDisplay, cinematicLoading)

  void Initialize(HudSetup setup) override;
  Task<> EnterAsync() override;
  // Gives out the label itself, so a caller can change it directly. Initialize clears its text.
  Ref<Label> QuestionTmp() override { return questionText; }
  List<Ref<Image>> ActivePapers() override;
  void SetActiveStageDot(int stageNo) override;
  Tween FadeGameplayItems(float alpha) override;
  Task<> ShowMistakeTextAsync(std::string text, float duration) override;

  int ZibboTokenSlotCount() override { return tokenRow->SlotCount(); }
  Task<> OnZibboTokenConsumedAsync(int newTokenCount) override;
  // The count is ignored, and the token row gets no number to restore to.
  Task<> RestoreZibboTokensAsync(int) override { return tokenRow->RestoreAsync(); }

  Ref<Object> CinematicDisplay() override { return cinematicDisplay; }
  Task<> ShowCinematicAsync() override;
  void SetCinematicPlaying() override { cinematicLoading->Hide(); }
  Task<> HideCinematicAsync(bool immediate) override;
  void SkipCinematic();

  void SetLevelEndRoute(bool returnsHome) override;
  void PrepareSuccessState() override;
  Task<> SuccessStateAsync(Task<> waitForClap) override;
  // Failure comes in two halves: this one clears the play field, and FailStateEndAsync then brings
  // up the fail state of the end screen.
  Task<> FailStateStartAsync() override;
  Task<> FailStateEndAsync(Task<> ready) override;

  Task<> OpenHints(BoosterType booster);
  Task<> OpenSkip();
  Task<> ReturnHomeOrShowQuitPopup();
  void OnBackButtonSignalReceived() override;
  void OnCreate() override;
  // Relies on OnCreate having made the stop host. The release keeps a destroyed screen from
  // holding its block on the back button.
  void OnDestroy() override { _stopHost->ReleaseBackBlock(); }

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void BindButtons();
  Task<> LeaveAsync();
  void InitializeStageDots();
  void ShowLevelLabel();
  Task<> FadeAndHide(Ref<CanvasGroup> group, float duration);
  Task<> HideGameplayButtons();
  Task<> HideZibboTokenViews(float duration) {
    return FadeAndHide(zibboTokenViewsCanvasGroup, duration);
  }

  // Stage numbers start at 1. The zeros stand until Initialize runs, and with a total of 0
  // SetActiveStageDot rejects every number.
  int _totalStageCount = 0, _currentStageNo = 0;
  // May be empty, so SkipCinematic checks it before the call.
  std::function<void()> _skipCinematicAction;
  std::function<bool()> _isCinematicPlayingFunc;
  // Kept so that showing or hiding the cinematic can first stop a fade-in that is still running.
  Tween _showCinematicTween;
  // Shared with the level end controller, which receives it at each Initialize.
  std::shared_ptr<LayoutStopHost> _stopHost;
};

}  // namespace pondero
