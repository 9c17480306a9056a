#pragma once

#include "game/desktop/view/motion_card.h"
#include "game/desktop/view/pc_level_view.h"

namespace pondero {

// Shows a motion of the simulated phone before it takes effect: with the level's own camera, or
// with a still picture of the level that turns or leans.
class PcMotionFeedback final : public Component {
 public:
  using Action = PcLevelView::Action;
  enum class Style { Rotate = 0, Tilt = 1, Live = 2 };
  static constexpr Style DefaultStyle = Style::Live;

  static Ref<PcMotionFeedback> Create(const Ref<Object>& levelScreen, Style style = DefaultStyle);

  // These return the seconds to wait before the next motion.
  float PlayTurn(DeviceOrientation from, DeviceOrientation to, Action apply);
  float PlayStraighten(Action apply);
  float PlayShake(Action apply) { return _view->Shake(std::move(apply)); }

  void ShowTilt(float tilt) { _view->ShowTilt(tilt); }
  void SettleTilt(float tilt) { _view->SettleTilt(tilt); }

  bool IsPlaying() const { return _card->IsPlaying() || _view->IsBusy(); }
  bool IsShownTurned() const { return _view->IsTurned(); }
  bool HasEnded() const { return _view->HasEnded(); }
  Event<>& WinShown() { return _view->WinShown; }

 private:
  Style _style = DefaultStyle;
  Ref<PcLevelView> _view;
  Ref<MotionCard> _card;
};

}  // namespace pondero
