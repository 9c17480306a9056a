#pragma once

#include <functional>
#include <string>

#include "engine/base/list.h"
#include "engine/tween/tween.h"
#include "game/libs/prelude.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace pondero {

struct HudSetup {
  int stageCount = 0;
  int initialStageNo = 1;
  AsyncFn<> retryCallback;
  std::function<void()> skipCinematicAction;
  std::function<bool()> isCinematicPlayingFunc;
  int initialZibboTokenCount = 0;
  int maxVisibleZibboTokenCount = 0;
};

// The in-level screen, as the level controller drives it.
class IGameplayHud {
 public:
  virtual ~IGameplayHud() = default;

  virtual void Initialize(HudSetup setup) = 0;
  // Takes the place of the active layout.
  virtual Task<> EnterAsync() = 0;
  virtual Ref<Label> QuestionTmp() = 0;
  // The sheets left on the pad, the top one last.
  virtual List<Ref<Image>> ActivePapers() = 0;
  virtual void SetActiveStageDot(int stageNo) = 0;
  virtual Tween FadeGameplayItems(float alpha) = 0;
  virtual Task<> ShowMistakeTextAsync(std::string text, float duration) = 0;

  virtual int ZibboTokenSlotCount() = 0;
  virtual Task<> OnZibboTokenConsumedAsync(int newTokenCount) = 0;
  virtual Task<> RestoreZibboTokensAsync(int newTokenCount) = 0;

  virtual Ref<Object> CinematicDisplay() = 0;
  virtual Task<> ShowCinematicAsync() = 0;
  virtual void SetCinematicPlaying() = 0;
  virtual Task<> HideCinematicAsync(bool immediate) = 0;

  virtual void SetLevelEndRoute(bool returnsHome) = 0;
  // Has the pictures of the level's end rasterised before it shows, as its last stage is solved.
  virtual void PrepareSuccessState() {}
  virtual Task<> SuccessStateAsync(Task<> waitForClap) = 0;
  virtual Task<> FailStateStartAsync() = 0;
  // Comes up at once; the retry button waits for `ready`.
  virtual Task<> FailStateEndAsync(Task<> ready) = 0;
};

}  // namespace pondero
