#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/tween/curve.h"
#include "game/level/gameplay_hud.h"

namespace pondero {

class LevelStageBase;
class StageCompletePaperController;

// Stages are drawn on the pages of a pad. This swaps the HUD's pages for sprites that can fall,
// with the stage and its question on them.
class LevelPapers final : public Component {
 public:
  Template _stageCompletePaperPrefab;
  AnimationCurve animationCurve;  // of the sideways drift of a solved page
  FIELDS(Component, _stageCompletePaperPrefab, animationCurve)

  // The top page falls, carrying the stage and the success mark.
  Tween TearOffTopPage(IGameplayHud& hud, const Ref<LevelStageBase>& stage,
                       const Ref<Object>& mark);
  // Every page that is left falls.
  Task<> CreateFailPaperAnimationAsync(Ref<IGameplayHud> hud, Ref<LevelStageBase> stage);
  void HidePages();

 private:
  void CreateQuestionTextCopy(IGameplayHud& hud, const Ref<Object>& page);

  Ref<StageCompletePaperController> _stageCompletePaperController;
  Ref<Object> _copiedQuestionText;
};

}  // namespace pondero
