/*
 * Sets a level up, starts its current stage and rebuilds that stage on demand. InitializeAsync
 * must come first: it picks the stage, makes the tokens and the HUD ready, and keeps a hidden copy
 * of the stage that RestartCurrentStageAsync later clones. StartAsync then plays the intro film,
 * if one is cached, and activates the stage. Reports from a stage pass through AcceptReportAsync,
 * which hands back the input block that covers their feedback. The controller may have gone after
 * a wait, hence the IsAlive checks.
 */
#include "game/level/level_controller.h"

#include "engine/async/wait.h"
#include "engine/input/input.h"
#include "engine/runtime/window.h"
#include "engine/ui/label.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/animation/paper_animator.h"
#include "game/core/helpers/objects.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization_helper.h"
#include "game/core/ui/ui_manager.h"
#include "game/economy/zibbo_token_manager.h"
#include "game/level/level_manager.h"
#include "game/level/tools/tricky_place_setter.h"

namespace pondero {

REGISTER_COMPONENT(LevelController);

void LevelController::OnLoaded(const DataNode& source) {
  if (stages.empty() || StageCount() > StageCompletePaperController::kMostStages) {
    source.Fail("a level has from one to five stages");
  }
  // Before any hook can run, so that a stage is still untouched when it is copied for restarts.
  for (const auto& stage : stages) stage->Hide();
}

void LevelController::OnCreate() {
  LevelManager::InjectLevelController(this);
  On(Input::onPressed, [this](Ref<Object> pressed) { NotePlayedWith(std::move(pressed)); });
  On(onReplaced, [this](Ref<Object> first, Ref<Object> other) { NoteReplaced(first, other); });
}
void LevelController::OnDestroy() { LevelManager::EjectLevelController(this); }

// The stage number is held within the level: with three stages, 0 becomes 1 and 7 becomes 3. The
// token manager is made before the HUD is initialized, as the HUD's setup reads the token count.
Task<> LevelController::InitializeAsync(int initialStageNo) {
  int stageNo = Clamp(initialStageNo, 1, StageCount());
  for (int i = 0; i < StageCount(); ++i) stages[i]->Initialize(i + 1, _globalLight2DBuiltInManager);
  if (!_hud) _hud = co_await Seam<ILevelScreens>().GetHudAsync();

  const int maximum = std::min(ZibboTokenManager::NormalizeRemoteConfigZibboTokenCount(
                                   FRCController::ZibboTokenCount.Value()),
                               _hud->ZibboTokenSlotCount());
  const std::optional<int> savedTokens = LevelManager::TryGetSavedZibboTokenCount();
  // An empty optional does not equal 0, so a level with no saved count costs no life here.
  if (savedTokens == 0) {
    // The player left with the fail flow open: that attempt is lost.
    LevelManager::ClearIncompleteStage();
    Seam<ILevelEconomy>().LoseLife();
    stageNo = 1;
  }
  // Gets 0 both when nothing was saved and when the saved attempt was lost.
  CreateTokenManager(maximum, savedTokens.value_or(0));

  // The retry callback captures the shared flag and not `this`, since it may run after the scene
  // has been unloaded. It reads the flag when called, so it sees what DecideLevelEndRoute wrote
  // later.
  _hud->Initialize({
      .stageCount = StageCount(),
      .initialStageNo = stageNo,
      .retryCallback = [returnsHome =
                            _levelEndReturnsHome] { return HandleRetryAsync(*returnsHome); },
      .skipCinematicAction = [] { Seam<ILevelCinematics>().SkipCurrentCinematic(); },
      .isCinematicPlayingFunc = [] { return Seam<ILevelCinematics>().IsCinematicPlaying(); },
      .initialZibboTokenCount = _tokens->CurrentTokenCount(),
      .maxVisibleZibboTokenCount = maximum,
  });
  SetCurrentStageNo(stageNo);
  co_await _hud->EnterAsync();
  Seam<ILevelCinematics>().SetCinematicDisplay(_hud->CinematicDisplay());
  // Taken before StartAsync activates the stage, so that a restart begins from its unplayed state.
  CaptureCurrentStageTemplate();
}

Task<> LevelController::StartAsync() {
  co_await HandleCinematicPlaybackAsync(
      CinematicType::Intro, [] {}, [this] { CurrentStage()->Show(); });
  // It is played once it can be seen: its pictures are rasterised beside the game first.
  co_await Window::RasterizeAhead();
  CurrentStage()->Activate();
  co_await UpdateQuestion();
}

void LevelController::SetCurrentStageNo(int stageNo) {
  _currentStageNo = stageNo;
  // What was pressed in the stage before must not weigh on where this one's marks go.
  _playedWith.clear();
  LevelManager::NotifyStageStart(stageNo);
}

void LevelController::CaptureCurrentStageTemplate() {
  if (!stages.HasIndex(_currentStageNo - 1)) {
    Log::Error("Cannot capture stage template - invalid stage index: {0}!", _currentStageNo - 1);
    return;
  }
  // The last one goes a frame later, rather than in the frame that makes the new one.
  DestroyNextFrame(_currentStageTemplate);
  _currentStageTemplate = CloneHidden(CurrentStage(), this);
  _currentStageTemplate->SetName(CurrentStage()->Name() + "_Template");
}

Task<> LevelController::RestartCurrentStageAsync() {
  if (!stages.HasIndex(_currentStageNo - 1)) {
    Log::Error("Cannot restart stage {0} - invalid stage index!", _currentStageNo);
    co_return;
  }
  if (!_currentStageTemplate) {
    Log::Error("Cannot restart stage {0} - no template available!", _currentStageNo);
    co_return;
  }
  Audio::StopBus(GAMEPLAY_SFX_BUS_NAME);
  const Ref<LevelStageBase> spoilt = CurrentStage();
  spoilt->Hide();
  Destroy(spoilt);

  // Clones the template rather than using it up, so that the stage can be restarted again.
  const Ref<Object> copy = CloneHidden(_currentStageTemplate, this);
  copy->SetName(spoilt->Name());
  const Ref<LevelStageBase> stage = copy->Get<LevelStageBase>();
  if (!stage) {
    Log::Error("Failed to get LevelStageBase component from restarted stage {0}!", _currentStageNo);
    Destroy(copy);
    co_return;
  }
  // From here CurrentStage() gives the copy, so marks and a later restart work on it.
  stages[_currentStageNo - 1] = stage;
  _playedWith.clear();
  stage->Initialize(_currentStageNo, _globalLight2DBuiltInManager);
  stage->Activate();
  co_await UpdateQuestion();
}

Task<> LevelController::UpdateQuestion() {
  const std::string question = co_await LocalizationHelper::GetLocalizedQuestionAsync(
      LevelManager::CurrentLevelID(), _currentStageNo);
  ShowTranslation(_hud->QuestionTmp(), question);
  if (const auto setter = TrickyPlaceSetter::Current()) setter->Initialize(_hud->QuestionTmp());
}

// With no film cached, onAfterPlay runs at once, and neither the HUD nor the banner is touched.
Task<> LevelController::HandleCinematicPlaybackAsync(CinematicType type,
                                                     std::function<void()> onBeforePlay,
                                                     std::function<void()> onAfterPlay) {
  ILevelCinematics& cinematics = Seam<ILevelCinematics>();
  if (!cinematics.IsCinematicCached(LevelManager::CurrentLevelID(), type)) {
    onAfterPlay();
    co_return;
  }
  // A popup that the level's start brought (the rating, the notifications' question) is answered
  // first: a film played beneath it would be missed.
  co_await WaitUntil([] { return !UIManager::ActivePopup(); });
  // Nothing has been changed yet, so there is nothing to undo.
  if (!IsAlive()) co_return;
  // Nor does the banner lie over the film.
  const bool bannerWanted = Seam<ILevelAds>().PutBannerAway();
  // Both tasks start before either is awaited, so the film is prepared while its display comes up.
  const Task<> shown = _hud->ShowCinematicAsync();
  const Task<bool> prepared =
      cinematics.PrepareCinematicAsync(LevelManager::CurrentLevelID(), type);
  co_await WhenAll(shown, prepared);
  bool played = false;
  if (prepared.Result()) {
    onBeforePlay();
    _hud->SetCinematicPlaying();
    played = co_await cinematics.PlayPreparedCinematicAsync();
    onAfterPlay();
  }
  // If no film played, the display goes at once.
  co_await _hud->HideCinematicAsync(!played);
  if (bannerWanted && IsAlive()) Seam<ILevelAds>().ShowBanner();
}

Task<std::optional<InputBlock>> LevelController::AcceptReportAsync(int stageNo,
                                                                   std::string_view report,
                                                                   float delay) {
  // A late report from a stage already left is dropped before any input is blocked.
  if (stageNo != _currentStageNo) {
    Log::Error("Stage {0}: {1}, but current stage is {2}!", stageNo, report, _currentStageNo);
    co_return std::nullopt;
  }
  // Opened before the delay, so that the player cannot act during the gag; if the level goes
  // meanwhile, leaving this scope releases it.
  InputBlock block = co_await InputBlock::OpenAsync();
  if (delay > 0) co_await Delay(delay);
  if (!IsAlive()) co_return std::nullopt;
  co_return std::move(block);
}

// Asked once and kept, so that the level-end screen and the retry callback follow the same answer.
void LevelController::DecideLevelEndRoute() {
  *_levelEndReturnsHome = Seam<ILevelFlow>().ReturnsHomeNow();
  _hud->SetLevelEndRoute(*_levelEndReturnsHome);
}

}  // namespace pondero
