#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/libs/prelude.h"

namespace pondero {

// Gives each stage of a level its global light.
class GlobalLight2DBuiltInManager : public Component {
 public:
  // One for each stage. Without any, every stage gets plain white light.
  List<Template> lights;
  FIELDS(Component, lights)

  // A stage that has a light of its own, shown or not, keeps it and gets nothing.
  void HandleStageGlobalLight2DInjection(const Ref<Object>& stage, int stageNo) const;
};

}  // namespace pondero
