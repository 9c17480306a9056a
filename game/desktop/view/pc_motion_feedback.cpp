/*
 * Plays a motion of the simulated phone in the chosen style and passes the caller's action on to
 * whichever part plays it: the level view for Live, the motion card for Rotate and Tilt. Create
 * makes both parts whatever the style.
 */
#include "game/desktop/view/pc_motion_feedback.h"

#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {

namespace ui = PcControlsUi;

Ref<PcMotionFeedback> PcMotionFeedback::Create(const Ref<Object>& levelScreen, Style style) {
  const Ref<Object> host = ui::Stretch(ui::Rect("PcMotionFeedback", levelScreen));
  host->SetSiblingIndex(0);
  const Ref<PcMotionFeedback> feedback = host->Add<PcMotionFeedback>();
  feedback->_style = style;
  feedback->_view = PcLevelView::Create(host);
  feedback->_card = host->Add<MotionCard>();
  return feedback;
}

float PcMotionFeedback::PlayTurn(DeviceOrientation from, DeviceOrientation to, Action apply) {
  if (_style == Style::Live) return _view->Turn(to, std::move(apply));
  // The turn is a signed difference, so the card ends at start + turn and not at the plain target
  // angle: from 0 to 270 it would go to -90, the short way round.
  const float start = ui::AngleOf(from), turn = DeltaAngle(start, ui::AngleOf(to));
  return _style == Style::Rotate ? _card->PlayTurn(start, start + turn, std::move(apply))
                                 : _card->PlayTilt(turn, std::move(apply));
}

float PcMotionFeedback::PlayStraighten(Action apply) {
  return PlayTurn(PcMotionSimulator::Orientation(), DeviceOrientation::Portrait, std::move(apply));
}

}  // namespace pondero
