#pragma once

#include "levels/kit/hinted_stage.h"

namespace pondero {

// What the first and the last stage share: a glass of water that is better left standing.
class Level154GlassStage : public HintedStage {
 protected:
  Ref<Dragger> _waterGlassDragger;
  Ref<Object> _waterPourPoint, _water;
  Sound waterSpillFillSFX;
  FIELDS(HintedStage, _waterGlassDragger, _waterPourPoint, _water, waterSpillFillSFX)

  Routine TakeTo(Ref<Dragger> vessel, Ref<Object> point);
  Routine PourGlass(float angle);
  void PutBack(const Ref<Dragger>& vessel, const Ref<Object>& water);
};

}  // namespace pondero
