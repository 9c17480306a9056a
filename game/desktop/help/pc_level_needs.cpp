#include "game/desktop/help/pc_level_needs.h"

#include "engine/scene/field_references.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/multi_touch.h"
#include "game/level/tools/pincher.h"
#include "game/level/tools/shake_detector.h"
#include "game/level/tools/swiper.h"

namespace pondero::PcLevelNeeds {
namespace {

// No tool stands for a turn, so the stages that wait for one are listed by class.
constexpr std::pair<std::string_view, Need> Turns[] = {
    {"Level159Stage3", Need::TurnLeft},
};

template <class Tool>
bool Has(const Ref<Object>& scene) {
  return static_cast<bool>(scene->GetInChildren<Tool>(Inactive::Include));
}

// Stages subscribe only when they begin, so what counts is a script's field that names the tool.
bool IsListenedTo(const Component& tool, const Ref<Object>& scene) {
  return std::ranges::any_of(scene->GetAllInChildren<Component>(Inactive::Include),
                             [&](const Ref<Component>& holder) {
                               return !holder.As<ToolBase>() && FieldsReferTo(*holder, tool);
                             });
}

template <class Tool>
bool HasListenedTo(const Ref<Object>& scene) {
  return std::ranges::any_of(scene->GetAllInChildren<Tool>(Inactive::Include),
                             [&](const Ref<Tool>& tool) { return IsListenedTo(*tool, scene); });
}

}  // namespace

Need Of(const Ref<Object>& scene) {
  if (!scene) return Need::None;
  for (const auto& stage : scene->GetAllInChildren<LevelStageBase>(Inactive::Include)) {
    for (const auto& [name, need] : Turns) {
      if (stage->Type().name == name) return need;
    }
  }
  if (Has<ShakeDetector>(scene)) return Need::Shake;
  if (Has<Pincher>(scene)) return Need::Pinch;
  const bool together = Has<DraggerMultiDrag>(scene) || HasListenedTo<ToucherMultiTouch>(scene) ||
                        HasListenedTo<SwiperMultiTouch>(scene);
  return together ? Need::Together : Need::None;
}

}  // namespace pondero::PcLevelNeeds
