// The part of LevelController that moves on from a solved or skipped stage.
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

constexpr float kSuccessIconScale = 0.5f;
// The level's end is rasterised ahead in a frame of its own once the tick is in, rather than in the
// one that takes the answer, stores it, reports it and finds where the tick goes. It shows a second
// later at the soonest.
constexpr float kSuccessStatePreparedAfter = 0.25f;

}  // namespace

Task<> LevelController::OnCompleteAsync(int stageNo, CompleteData data,
                                        OnLevelSuccessDelegate onLevelSuccess) {
  std::optional<InputBlock> block = co_await AcceptReportAsync(stageNo, "Completed", data.Delay);
  if (!block) co_return;
  if (!data.IconPosition) {
    co_await WaitForToolsToRestAsync();
    if (!IsAlive()) co_return;
  }

  ShowSuccessIcon(data.IconPosition);
  if (stageNo >= StageCount()) {
    DelayedCall(kSuccessStatePreparedAfter, [this] {
      if (_hud) _hud->PrepareSuccessState();
    });
  }
  const Task<> stored = data.OnComplete();
  Audio::Play(successSFX);
  co_await WhenAll(Delay(1), stored);
  if (!IsAlive()) co_return;

  if (stageNo >= StageCount() || Seam<ILevelAds>().BetweenStagesEnabled()) {
    co_await Seam<ILevelAds>().ShowInterstitialAsync("stage_complete");
  }
  block->Release();
  co_await HandleStageCompletionAsync(onLevelSuccess, true);
}

Task<> LevelController::OnSkipAsync(OnLevelSuccessDelegate onLevelSuccess) {
  CurrentStage()->MarkAsSkip();
  if (_currentStageNo >= StageCount()) _hud->PrepareSuccessState();
  co_await HandleStageCompletionAsync(onLevelSuccess, false);
}

void LevelController::ShowSuccessIcon(std::optional<Vec2> position) {
  successIcon->SetParent(this);
  // In the middle, unless that would hide what the right answer has just set going.
  successIcon->SetPosition(position.value_or(ClearSpotForMark(successIcon, kSuccessIconScale, {})));
  successIcon->SetAngles({});
  successIcon->SetScale(0);
  successIcon->Show();
  ScaleTo(successIcon, kSuccessIconScale, 0.75f).SetEase(Ease::OutBack);
}

Task<> LevelController::HandleStageCompletionAsync(OnLevelSuccessDelegate onLevelSuccess,
                                                   bool playOutroCinematic) {
  const Ref<LevelStageBase> stage = CurrentStage();
  const Ref<LevelStageBase> nextStage =
      _currentStageNo < StageCount() ? stages[_currentStageNo] : nullptr;
  const bool endsLevel = !nextStage;
  stage->Deactivate();
  if (endsLevel) {
    if (playOutroCinematic) {
      co_await HandleCinematicPlaybackAsync(
          CinematicType::Outro, [stage] { stage->Hide(); }, [stage] { stage->Show(); });
    }
    co_await onLevelSuccess();
    DecideLevelEndRoute();
  } else {
    SetCurrentStageNo(_currentStageNo + 1);
  }

  InputBlock block = co_await InputBlock::OpenAsync();
  co_await HandlePageChangeAnimationAsync(stage, nextStage);
  block.Release();
  if (endsLevel && !*_levelEndReturnsHome) co_await Seam<ILevelEconomy>().TryShowDefaultOffer();
}

Task<> LevelController::HandlePageChangeAnimationAsync(Ref<LevelStageBase> currentStage,
                                                       Ref<LevelStageBase> nextStage) {
  const Tween fade = _hud->FadeGameplayItems(0);
  if (nextStage) {
    // Its template is made as the buttons fade, in a frame of its own, rather than in the one in
    // which the page begins to fall and the stage first shows. Hidden till then, it is untouched.
    co_await NextFrame();
    if (!IsAlive()) co_return;
    CaptureCurrentStageTemplate();
  }
  co_await fade;
  const Tween fall = _papers->TearOffTopPage(*_hud, currentStage, successIcon);
  Audio::Play(successPaperSFX);
  Audio::FadeOutBus(GAMEPLAY_SFX_BUS_NAME, 0.8f * fall.Duration());

  Task<> meanwhile;
  if (nextStage) {
    nextStage->Show();
    DelayedCall(0.5f, [this] { _hud->FadeGameplayItems(1); });
    _hud->SetActiveStageDot(_currentStageNo);
    meanwhile = UpdateQuestion();
  } else {
    meanwhile = _hud->SuccessStateAsync(Delay(0.5));
  }

  co_await fall;
  successIcon->Hide();
  currentStage->Hide();
  currentStage->SetParent(this);
  _papers->HidePages();
  co_await meanwhile;

  if (nextStage) {
    nextStage->Activate();
  } else {
    co_await LevelManager::UnloadLevelSceneAsync();
  }
}

}  // namespace pondero
