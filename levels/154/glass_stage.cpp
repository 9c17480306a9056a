/*
 * Holds the steps for using a vessel: take it to a point, tip and pour, then put it back upright
 * with its water hidden.
 */
#include "levels/154/glass_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

Routine Level154GlassStage::TakeTo(Ref<Dragger> vessel, Ref<Object> point) {
  // A return home still under way would pull against the move to the point.
  vessel->CancelResetPositionAnimation();
  vessel->Deactivate();
  co_await Move(vessel, point, 0.1f).SetEase(Ease::InQuad);
}

Routine Level154GlassStage::PourGlass(float angle) {
  co_await TakeTo(_waterGlassDragger, _waterPourPoint);
  co_await Rotate(_waterGlassDragger, angle, 0.3f).SetEase(Ease::InQuad);
  Play(waterSpillFillSFX);
  co_await GrowIn(_water, 0.3f);
}

void Level154GlassStage::PutBack(const Ref<Dragger>& vessel, const Ref<Object>& water) {
  vessel->ResetPosition();
  vessel->SetAngle(0);
  water->Hide();
}

}  // namespace pondero
