/*
 * Answers what is in front in the game at this moment: a card, a popup, the running stage or the
 * layout. Nothing is kept between calls, so an answer holds only until the game moves on.
 */
#include "tools/play/scopes.h"

#include <ranges>

#include "engine/input/picking.h"
#include "engine/render/screen.h"
#include "game/core/ui/task_overlay_controller.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_manager.h"
#include "game/level/stage/level_stage_base.h"
#include "platform/local/stand_in_card.h"

namespace pondero::play {

Ref<LevelStageBase> RunningStage() {
  // More than one stage may be found; the one that bears the manager's current number is the
  // running one.
  for (const Ref<LevelStageBase>& stage : FindAllComponents<LevelStageBase>()) {
    if (stage->StageNo() == LevelManager::CurrentStageNo()) return stage;
  }
  return {};
}

Ref<Component> TopCard() {
  const auto cards = FindAllComponents<platform::StandInCard>();
  return cards.empty() ? nullptr : cards.back();
}

Ref<Component> TopPopup() {
  if (!UIManager::HasInstance()) return {};
  const List<Ref<UIBase>> stack = UIManager::NavigationStack();
  // Walked from the end of the stack, where the top is. The task overlay is passed over, so a
  // popup beneath it is still found.
  for (const Ref<UIBase>& screen : stack | std::views::reverse) {
    if (screen.As<PopupBase>() && !screen.As<TaskOverlayController>()) return screen;
  }
  return {};
}

// The overlay's mere presence blocks input, whatever else is open.
bool IsInputBlocked() { return static_cast<bool>(FindComponent<TaskOverlayController>()); }

std::string DescribeSituation() {
  const Ref<LevelStageBase> stage = RunningStage();
  std::string text = stage ? fmt::format("stage {} of {} is {}", stage->StageNo(),
                                         LevelManager::CurrentLevelID(), stage->CurrentState())
                           : "no stage is running";
  // Only UI at the very middle of the screen is named; a hit on the stage itself is no obstacle.
  if (const Hit hit = Pick(Screen::kBox.Center()); hit.isUi)
    text += fmt::format(", and {} lies on top", hit.object->Path());
  return text;
}

bool IsStagePlayable() {
  const Ref<LevelStageBase> stage = RunningStage();
  return stage && stage->IsPlaying() && !TopPopup();
}

bool IsIn(const std::string& levelID, std::optional<int> stageNo) {
  // Without a stage number, any stage of the level will do.
  return LevelManager::IsCurrentLevelPlaying() && LevelManager::CurrentLevelID() == levelID &&
         (!stageNo || LevelManager::CurrentStageNo() == *stageNo);
}

List<Ref<Component>> Scopes() {
  // Ordered from front to back, so a search that goes through them in turn meets the frontmost
  // first. Absent ones are dropped, and the list may be empty.
  List<Ref<Component>> scopes{TopCard(), TopPopup(), RunningStage(), UIManager::ActiveLayout()};
  std::erase_if(scopes, [](const Ref<Component>& scope) { return !scope; });
  return scopes;
}

}  // namespace pondero::play
