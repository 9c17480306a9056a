// The part of LevelController that handles mistakes, tokens, losing and trying again.
#include "engine/async/task_source.h"
#include "game/core/localization/localization_helper.h"
#include "game/economy/zibbo_token_manager.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/level/tools/tricky_place_setter.h"

namespace pondero {
namespace {

constexpr auto kSource = "gameplay";
constexpr float kMistakeTextSeconds = 1.25f;
// Where the cross goes when nothing is in its way, above the middle of the stage.
constexpr Vec2 kWrongIconHome{0, 1.5f};

}  // namespace

// Hands the token manager the effects of a change: one callback plays a token's loss, one its
// return, and the last saves the count. The sound starts before the HUD's motion, whose task is
// returned to the manager.
void LevelController::CreateTokenManager(int maximum, int savedCount) {
  _tokens = std::make_shared<ZibboTokenManager>(
      maximum, savedCount,
      [this](int count) {
        Audio::Play(mistakeSFX);
        return _hud->OnZibboTokenConsumedAsync(count);
      },
      [this](int count) {
        Audio::Play(reviveSFX);
        return _hud->RestoreZibboTokensAsync(count);
      },
      [this](int count) { OnZibboTokenCountChanged(count); });
}

// The count is saved even at 0, which is how InitializeAsync recognises an attempt that was left
// during the fail flow. Tracking begins at 0 as well, and HandleContinueAsync or HandleFailAsync
// ends it.
void LevelController::OnZibboTokenCountChanged(int count) {
  LevelManager::SaveZibboTokenCount(count);
  if (count == 0) Seam<ILevelFlow>().BeginTrackingAsync(CreateFailFlowContext());
}

LevelLoss LevelController::CreateFailFlowContext() const {
  return {LevelManager::CurrentLevelNo(), LevelManager::CurrentLevelID(), _currentStageNo,
          _tokens->MaxTokenCount(), kSource};
}

Task<> LevelController::OnMistakeAsync(int stageNo, MistakeData data,
                                       OnLevelFailDelegate onLevelFail) {
  std::optional<InputBlock> block =
      co_await AcceptReportAsync(stageNo, "Mistake occurred", data.Delay);
  if (!block) co_return;

  // Starts now and is awaited below, so the text runs alongside the token's loss.
  const Task<> text = ShowMistakeTextAsync(data.MistakeNo);
  bool tokensRemain = true;
  // Without a cost, or with the fail system off, tokensRemain stays true and the stage goes on.
  if (data.CostsZibboToken && LevelManager::IsFailSystemActiveForCurrentLevel()) {
    tokensRemain = co_await _tokens->ConsumeTokenAsync();
    // The level may have been left while the token went.
    if (!IsAlive()) co_return;
  }
  // The cross is left out when the last token went, as the fail flow follows.
  co_await WhenAll(text, tokensRemain ? ShowWrongIconAsync(data.IconPosition) : CompletedTask());
  if (!IsAlive()) co_return;

  if (tokensRemain) {
    co_await ResumeOrRestartAsync(data.RestartStage);
  } else {
    // The fail flow needs the player's input; HandleFailAsync takes a block of its own.
    block->Release();
    co_await Seam<ILevelFlow>().ShowFailFlowAsync(
        CreateFailFlowContext(), [&] { return HandleContinueAsync(data.RestartStage); },
        [&] { return HandleFailAsync(onLevelFail); });
  }
}

Task<> LevelController::ShowMistakeTextAsync(int mistakeNo) {
  const std::string text = LocalizationHelper::GetLocalizedMistakeText(
      LevelManager::CurrentLevelID(), _currentStageNo, mistakeNo);
  if (text.empty()) co_return;
  if (const auto setter = TrickyPlaceSetter::Current()) setter->HideTrickyElements();
  co_await _hud->ShowMistakeTextAsync(text, kMistakeTextSeconds);
  // Fetched again, as the setter may have changed or gone during the text.
  if (const auto setter = TrickyPlaceSetter::Current()) setter->RestoreTrickyElements();
}

Task<> LevelController::ShowWrongIconAsync(std::optional<Vec2> position) {
  // Not over what the mistake has set going, as that is still playing out.
  if (!position) {
    co_await WaitForToolsToRestAsync();
    if (!IsAlive()) co_return;
  }
  // A position from the stage is used as it is; otherwise the search prefers the home spot and
  // measures the cross at its x scale.
  wrongIcon->SetPosition(
      position.value_or(ClearSpotForMark(wrongIcon, wrongIcon->Scale().x, kWrongIconHome)));
  wrongIcon->Show();
  co_await Delay(1);
  // The icon goes with the scene, which may have been left during the second.
  if (wrongIcon) wrongIcon->Hide();
}

Task<> LevelController::ResumeOrRestartAsync(bool restartStage) {
  if (restartStage) {
    co_await RestartCurrentStageAsync();
  } else {
    CurrentStage()->ResumeFromMistake();
  }
}

Task<> LevelController::HandleContinueAsync(bool restartStage) {
  Seam<ILevelFlow>().EndTracking();
  // All four run together, and the flow goes on once the slowest is done.
  co_await WhenAll({Seam<ILevelQuest>().SubmitContinueUsedAsync(), LevelManager::ContinueAsync(),
                    ResumeOrRestartAsync(restartStage), _tokens->RestoreTokensAsync()});
}

Task<> LevelController::HandleFailAsync(OnLevelFailDelegate onLevelFail) {
  const InputBlock block = co_await InputBlock::OpenAsync();
  Audio::StopBus(GAMEPLAY_SFX_BUS_NAME);
  Audio::Play(failSFX);
  Seam<ILevelEconomy>().LoseLife();
  co_await onLevelFail();
  // Comes after the life is lost and before FailStateEndAsync brings up the screen that depends on
  // the route.
  DecideLevelEndRoute();
  Seam<ILevelFlow>().EndTracking();

  co_await _hud->FailStateStartAsync();
  // The failed state comes up beneath the falling pages, as the level's end does after a win, so
  // that they fall away from it rather than leave an empty desk.
  const TaskSource<> pagesGone;
  // Started but not awaited: the screen shows at once, and its retry button waits until the pages
  // have fallen and the scene is unloaded.
  Task<> failState = _hud->FailStateEndAsync(pagesGone.GetTask());
  co_await _papers->CreateFailPaperAnimationAsync(_hud, CurrentStage());
  co_await LevelManager::UnloadLevelSceneAsync();
  // The controller may be gone after the unload, so only locals are used from here.
  pagesGone.TrySetResult();
  co_await failState;
}

Task<> LevelController::HandleRetryAsync(bool levelEndReturnsHome) {
  ILevelEconomy& economy = Seam<ILevelEconomy>();
  // Lives that have fallen due are counted before the player is told there are none.
  economy.GrantDueLives();
  if (!economy.HasLives()) {
    const OutOfLivesActions actions{.onClose =
                                        [=] {
                                          return Seam<ILevelFlow>().ExitAfterLossAsync(
                                              levelEndReturnsHome, LevelManager::ReturnHomepage);
                                        },
                                    .onRefill = LevelManager::RestartLevel,
                                    .onFree = LevelManager::RestartLevel};
    co_await Seam<ILevelScreens>().ShowOutOfLivesAsync(actions, kSource);
    co_return;
  }
  if (Seam<ILevelAds>().OnRestartEnabled() && !economy.IsEternalLifeActive()) {
    const InputBlock block = co_await InputBlock::OpenAsync();
    co_await Seam<ILevelAds>().ShowInterstitialAsync("level_restart");
  }
  co_await LevelManager::RestartLevel();
}

}  // namespace pondero
