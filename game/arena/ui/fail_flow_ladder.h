#pragma once

#include "engine/ui/ui_tweening.h"
#include "game/arena/ui/ladder_path_views.h"
#include "game/flow/warnings/warning_content.h"
#include "game/libs/prelude.h"

namespace pondero {

// Beside the multiplier-loss warning: the ladder, and the umbrella that keeps sliding from the
// current rung down to the first, as a loss would take it.
class ZibboArenaFailFlowLadderContent final : public FailFlowWarningContent {
 public:
  static constexpr int NOT_SHOWN = -1;

  Ref<ZibboArenaLadderView> ladder;
  Ref<Rect> umbrella;
  float moveSeconds = 0.8f, holdSeconds = 0.8f;
  FIELDS(FailFlowWarningContent, ladder, umbrella, moveSeconds, holdSeconds)

  void Show(const FailFlowWarningData& warning) override;
  void Hide() override;
  void Stop();
  bool IsLooping() const { return _loop.IsActive(); }
  int Current() const { return _current; }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }
  void LateUpdate() override;

 private:
  Vec3 RungPosition(int index) const;
  void PlaceAndLoop();

  int _current = NOT_SHOWN;
  bool _isWaitingForCanvases = false;
  Tween _loop;
};

}  // namespace pondero
