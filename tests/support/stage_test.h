#pragma once

#include <string_view>

#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/gestures.h"

namespace pondero {

// A gesture test on one stage of a level, taken out of its level into a scene of its own and
// played there, with the UI that a stage expects around it.
class StageTest : public GestureTest {
 protected:
  Ref<LevelStageBase> PlayStage(std::string_view levelFolder, std::string_view stageName) {
    PonderoUIHost::Register({});
    Build("/ui: {use: content/ui/manager}");
    const auto level = LoadSceneHidden(AssetPath(fmt::format("{}/scene.yaml", levelFolder)));
    const auto stage = level->Find(stageName)->Get<LevelStageBase>();
    stage->SetParent(CreateScene("alone"));
    stage->Show();
    Advance(1);
    stage->Activate();
    Advance(1);
    return stage;
  }
};

}  // namespace pondero
