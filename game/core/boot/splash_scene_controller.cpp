#include "game/core/boot/splash_scene_controller.h"

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/runtime/desktop.h"
#include "engine/scene/scene.h"
#include "game/core/boot/game_manager.h"
#include "game/core/boot/release_log_policy.h"
#include "game/core/localization/localization_helper.h"

namespace pondero {
namespace {

constexpr int kFrameRate = 60;
// The share of a scene's load that is done once its objects exist and only wait to be shown.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

REGISTER_COMPONENT(SplashSceneController);

Task<> SplashSceneController::RunAsync() {
  const ScopeExit finish([] { GameManager::SplashSceneTCS().TrySetResult(true); });
  // A cloud restore at the start reloads the game, and this scene with it, at any wait: the splash
  // goes on only while it is still there.
  const CancellationToken gone = DestroyToken();
  try {
    co_await PrepareAsync(gone);
  } catch (const CancelledError&) {
    co_return;
  } catch (const std::exception& error) {
    if (gone.IsCancelled()) co_return;
    Log::Exception(error);  // The game can be played all the same.
  }
  if (gone.IsCancelled()) co_return;
  try {
    co_await LoadGameSceneAsync(gone);
  } catch (const CancelledError&) {
    co_return;
  }
  if (gone.IsCancelled()) co_return;
  co_await Fade(_canvasGroup, 0, CANVAS_GROUP_FADE_OUT_DURATION).SetUnscaled();
}

Task<> SplashSceneController::PrepareAsync(CancellationToken gone) {
  UpdateProgress(0);
  Desktop::SetTargetFrameRate(kFrameRate);
  Desktop::KeepScreenAwake();
  ReleaseLogPolicy::Apply();
  Localization::Initialize();
  LocalizationHelper::ChangeLanguage(LocalizationHelper::SavedLanguageCode());

  const Task<> held = WaitForSecondsRealtimeAsync(FOREGROUND_IMAGE_PRE_FADE_OUT_DURATION, gone);
  co_await NextFrame(gone);
  for (const Ref<Object>& covered : _underForeground) covered->Show();
  co_await held;
  co_await Tint(Ref<Graphic>(_foregroundImage), Color::White().WithAlpha(0),
                FOREGROUND_IMAGE_FADE_OUT_DURATION)
      .SetUnscaled();
  co_await NextFrame(gone);
}

Task<> SplashSceneController::LoadGameSceneAsync(CancellationToken gone) {
  const double start = Time::Real();
  const Ref<Object> game = LoadSceneHidden(_gameScene);
  UpdateProgress(kBuiltProgress * PROGRESS_SCALE_DOWN_VALUE);
  co_await NextFrame(gone);
  SetActiveScene(game);
  game->Show();

  const double remaining = MIN_WAIT_TIME - (Time::Real() - start);
  co_await WaitForSecondsRealtimeAsync(remaining, gone);
  UpdateProgress(1);
  if (remaining > 0) co_await WaitForSecondsRealtimeAsync(DELAY_AFTER_FINAL_STATUS_UPDATE, gone);
}

void SplashSceneController::UpdateProgress(float progress) {
  if (progress > 0) {
    Anchors anchors = _progressBarRectTransform->GetAnchors();
    anchors.max.x = progress;
    _progressBarRectTransform->SetAnchors(anchors);
  }
  _progressBarImage->SetEnabled(progress > 0);
}

Task<> SplashSceneController::WaitForSecondsRealtimeAsync(double seconds, CancellationToken gone) {
  return seconds > 0 ? DelayRealtime(seconds, gone) : CompletedTask();
}

}  // namespace pondero
