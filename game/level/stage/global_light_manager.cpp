/*
 * Creates at most one light under a stage: a fresh default Light2D, or an instance of the template
 * for that stage.
 */
#include "game/level/stage/global_light_manager.h"

#include "engine/render/light.h"

namespace pondero {

REGISTER_COMPONENT(GlobalLight2DBuiltInManager);

void GlobalLight2DBuiltInManager::HandleStageGlobalLight2DInjection(const Ref<Object>& stage,
                                                                    int stageNo) const {
  if (stage->GetInChildren<Light2D>(Inactive::Include)) return;
  if (lights.empty()) {
    Object::Create("GlobalLight2D", stage)->Add<Light2D>();
  } else {
    // Stages count from one, the list from zero.
    lights[stageNo - 1].Instantiate(stage);
  }
}

}  // namespace pondero
