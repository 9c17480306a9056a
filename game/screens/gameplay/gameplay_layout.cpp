/*
 * Resets the gameplay screen for a level and plays its transitions: stage dots, mistake text,
 * tokens, cinematic, success and failure. OnCreate makes the stop host that Initialize hands to
 * the level end controller, so it has to run first. Initialize then undoes what the previous
 * level's ending faded or hid. Most transitions are tasks that finish when their animation does,
 * so a caller can await them in sequence.
 */
#include "game/screens/gameplay/gameplay_layout.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_manager.h"
#include "game/screens/boosters/booster_locks.h"

namespace pondero {
namespace {

constexpr float kFadeSeconds = 0.25f;
// Pages left under the last stage, so that the pad never looks empty.
constexpr int kSparePages = 2;

void ShowOpaque(const Ref<CanvasGroup>& group) {
  // A fade still running from the last level would go on changing the alpha after it is set to 1.
  KillTweens(group);
  group->alpha = 1;
  group->Show();
}

}  // namespace

REGISTER_COMPONENT(GameplayLayout);

void GameplayLayout::OnCreate() {
  LayoutBase::OnCreate();
  _stopHost = std::make_shared<LayoutStopHost>(this, GetCanvas());
  BindButtons();
}

void GameplayLayout::Initialize(HudSetup setup) {
  // Both stage numbers are set first, because the page count and the dots below are worked out
  // from them.
  _totalStageCount = setup.stageCount;
  _currentStageNo = setup.initialStageNo;
  _skipCinematicAction = std::move(setup.skipCinematicAction);
  _isCinematicPlayingFunc = std::move(setup.isCinematicPlayingFunc);
  questionText->SetText({});

  // The current stage counts as left. With 5 stages, starting at stage 2 leaves 4, so 6 pages
  // show, or all of them if the pad has fewer.
  const int stagesLeft = _totalStageCount - _currentStageNo + 1;
  for (int i = 0; i < backgroundPapers.Count(); ++i)
    backgroundPapers[i]->SetActive(i < stagesLeft + kSparePages);
  InitializeStageDots();

  ShowOpaque(zibboTokenViewsCanvasGroup);
  // This follows ShowOpaque, which shows the group, so that levels without the fail system end up
  // with the tokens hidden.
  zibboTokenViewsCanvasGroup->SetActive(LevelManager::IsFailSystemActiveForCurrentLevel());
  tokenRow->InitializeZibboTokens(setup.initialZibboTokenCount, setup.maxVisibleZibboTokenCount);

  const bool isMainLevel = LevelManager::CurrentLevelType() == LevelType::Main;
  levelMenuButton->SetActive(isMainLevel);
  skipLevelButton->SetActive(isMainLevel);
  // Locks follow the progress in the main levels, also while a daily level is being played.
  boosterBar->Refresh(BoosterLocks::ProgressionLevelNo());
  gameplayRewardedButton->Refresh();
  ShowLevelLabel();

  ShowOpaque(gameplayItemsCanvasGroup);
  ShowOpaque(gameplayButtonsCanvasGroup);
  questionText->Show();
  mistakeText->Hide();
  cinematicHolder->Hide();
  levelEndScreenController->Initialize(std::move(setup.retryCallback), _stopHost);
}

Task<> GameplayLayout::EnterAsync() {
  // Without an active layout there is nothing to navigate away from, so the screen just shows
  // itself.
  return UIManager::ActiveLayout() ? NavigateFromActiveLayoutAsync()
                                   : SetActivationStateAsync(true);
}

void GameplayLayout::OnVisibilityChanged(bool isVisible) {
  if (!isVisible) return;
  const Ref<AudioManager> audio = GameServices::Get<AudioManager>();
  audio->StartPlaylist(audio->GameplayPlaylist);
}

List<Ref<Image>> GameplayLayout::ActivePapers() {
  List<Ref<Image>> papers = backgroundPapers;
  std::erase_if(papers, [](const Ref<Image>& paper) { return !paper->IsActiveInHierarchy(); });
  return papers;
}

void GameplayLayout::InitializeStageDots() {
  for (int i = 0; i < stageDots.Count(); ++i) {
    const Ref<Image>& dot = stageDots[i];
    dot->SetActive(i < _totalStageCount);
    // Stages count from 1 and the list from 0, so stage 3 lights the dot at index 2.
    dot->image = i + 1 == _currentStageNo ? activeStageDotSprite : inactiveStageDotSprite;
    // The two sprites may differ in size, so the dot is fitted again after each change.
    dot->SetNativeSize();
  }
}

void GameplayLayout::SetActiveStageDot(int stageNo) {
  // A number out of range changes nothing: with 5 stages, 0 and 6 are logged and the current dot
  // stays lit.
  if (stageNo < 1 || stageNo > _totalStageCount) {
    Log::Error("Invalid stage number: {0}. Must be between 1 and {1}", stageNo, _totalStageCount);
    return;
  }
  _currentStageNo = stageNo;
  InitializeStageDots();
}

void GameplayLayout::ShowLevelLabel() {
  if (LevelManager::CurrentLevelType() == LevelType::Daily) {
    const DateTime date = LevelManager::GetCompletedDailyDate();
    ShowTranslation(levelText, LocalizationHelper::CurrentCulture().FormatMonthAndDay(date.Month(),
                                                                                      date.Day()));
  } else {
    Localize(levelText, levelLocalizedString, LevelManager::CurrentLevelNo());
  }
}

Tween GameplayLayout::FadeGameplayItems(float alpha) {
  return Fade(gameplayItemsCanvasGroup, alpha, kFadeSeconds);
}

Task<> GameplayLayout::FadeAndHide(Ref<CanvasGroup> group, float duration) {
  co_await Fade(group, 0, duration);
  // The group may have been destroyed during the fade.
  if (group) group->Hide();
}

Task<> GameplayLayout::HideGameplayButtons() {
  return FadeAndHide(gameplayButtonsCanvasGroup, kFadeSeconds);
}

// The mistake text takes the question's place and gives it back at the end. The duration covers
// only the time at full opacity: 2 seconds take about 2.5 with both fades.
Task<> GameplayLayout::ShowMistakeTextAsync(std::string text, float duration) {
  questionText->Hide();
  mistakeText->SetAlpha(0);
  ShowTranslation(mistakeText, std::move(text));
  mistakeText->Show();
  co_await Fade(mistakeText, 1, kFadeSeconds);
  co_await DelayRealtime(duration);
  co_await Fade(mistakeText, 0, kFadeSeconds);
  mistakeText->Hide();
  questionText->Show();
}

Task<> GameplayLayout::OnZibboTokenConsumedAsync(int newTokenCount) {
  // The shake is handed over as a callback, so the token row decides when it happens.
  return tokenRow->ConsumeAsync(
      newTokenCount, [this] { return cameraShaker->Shake(0.2f, 0.1f, 15, 90, false, false); });
}

Task<> GameplayLayout::ShowCinematicAsync() {
  // A fade left from an earlier call must not compete with the new one, which starts again from 0.
  _showCinematicTween.Kill();
  skipCinematicButton->Show();
  cinematicHolder->Show();
  _showCinematicTween = Fade(cinematicHolder, 1, kFadeSeconds).From(0.f);
  co_await _showCinematicTween;
  // The loading sign appears once the fade is over and stays until SetCinematicPlaying hides it.
  cinematicLoading->Show();
}

Task<> GameplayLayout::HideCinematicAsync(bool immediate) {
  _showCinematicTween.Kill();
  skipCinematicButton->Hide();
  // An immediate hide skips the fade and takes the holder away at once.
  if (!immediate) co_await Fade(cinematicHolder, 0, kFadeSeconds);
  cinematicHolder->Hide();
}

void GameplayLayout::SkipCinematic() {
  if (_skipCinematicAction) _skipCinematicAction();
}

void GameplayLayout::SetLevelEndRoute(bool returnsHome) {
  levelEndScreenController->SetRoute(returnsHome);
}

void GameplayLayout::PrepareSuccessState() { levelEndScreenController->PrepareSuccessState(); }

Task<> GameplayLayout::SuccessStateAsync(Task<> waitForClap) {
  questionText->Hide();
  // The three parts run side by side, and the task ends with the slowest. Unlike failure, success
  // leaves the gameplay items visible.
  co_await WhenAll({HideGameplayButtons(), HideZibboTokenViews(kFadeSeconds),
                    levelEndScreenController->SuccessStateAsync(waitForClap)});
}

Task<> GameplayLayout::FailStateStartAsync() {
  constexpr float kFallSeconds = 0.5f;
  // The token views fade over the same half second in which the tokens fall, while the items and
  // buttons are gone after a quarter.
  co_await WhenAll({FadeGameplayItems(0).Finished(), HideGameplayButtons(),
                    HideZibboTokenViews(kFallSeconds), tokenRow->FallAsync(kFallSeconds)});
  // The question and the items are hidden only when all the animations have ended.
  questionText->Hide();
  gameplayItemsCanvasGroup->Hide();
}

Task<> GameplayLayout::FailStateEndAsync(Task<> ready) {
  return levelEndScreenController->FailStateAsync(std::move(ready));
}

}  // namespace pondero
