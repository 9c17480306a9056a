#pragma once

#include "engine/async/cancellation.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweening.h"
#include "game/core/boot/scenes.h"
#include "game/libs/prelude.h"

namespace pondero {

// The first thing the game shows. It applies the process-wide settings and the language, loads the
// game scene beneath itself behind a progress bar, and fades away.
class SplashSceneController : public UiActor {
 public:
  static constexpr float MIN_WAIT_TIME = 1.5f;
  static constexpr float DELAY_AFTER_FINAL_STATUS_UPDATE = 0.25f;
  static constexpr float PROGRESS_SCALE_DOWN_VALUE = 0.9f;
  static constexpr float FOREGROUND_IMAGE_PRE_FADE_OUT_DURATION = 0.5f;
  static constexpr float FOREGROUND_IMAGE_FADE_OUT_DURATION = 0.5f;
  static constexpr float CANVAS_GROUP_FADE_OUT_DURATION = 1.0f;

  FIELDS(UiActor, _progressBarRectTransform, _progressBarImage, _foregroundImage, _canvasGroup,
         _underForeground, _gameScene)

  void OnStart() override { RunAsync(); }

 private:
  Task<> RunAsync();
  // Both end with CancelledError once the splash is destroyed.
  Task<> PrepareAsync(CancellationToken gone);
  Task<> LoadGameSceneAsync(CancellationToken gone);
  void UpdateProgress(float progress);
  static Task<> WaitForSecondsRealtimeAsync(double seconds, CancellationToken gone);

  Ref<Rect> _progressBarRectTransform;
  Ref<Image> _progressBarImage;
  Ref<Image> _foregroundImage;
  Ref<CanvasGroup> _canvasGroup;
  // What the foreground covers at first. It is shown from the second frame on, so that the first,
  // which comes while the window is still new, has nothing to draw but white.
  List<Ref<Object>> _underForeground;
  std::string _gameScene{Scenes::kGameFile};
};

}  // namespace pondero
