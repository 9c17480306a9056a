#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// A page of the pad as a world sprite, which can fall away with a stage's things on it.
class StageCompletePaperController : public Component {
 public:
  static constexpr int kMostStages = 5;

  Ref<Sprite> _spriteRenderer;
  Ref<SortingGroup> _sortingGroup;
  FIELDS(Component, _spriteRenderer, _sortingGroup)

  Ref<Sprite> SpriteRenderer() const { return _spriteRenderer; }
  void Init(int stageNo, const Picture& sprite, bool unlit = false);
  // Puts the paper just behind that stage. Throws an OutOfRangeError outside 1..kMostStages.
  void SetStageNo(int stageNo);
};

namespace UIToSpriteMatcher {

// Lays a world sprite exactly over a UI image, in its colour.
void MatchSpriteToUI(Ref<Image> image, Ref<Sprite> spriteRenderer);

}  // namespace UIToSpriteMatcher

// The sequences start at once and die with the paper.
namespace PaperAnimator {

// content/art/paper.yaml is the template that the game uses.
Ref<StageCompletePaperController> InstantiatePaper(const Template& paperTemplate, int stageNo,
                                                   Ref<Image> image, std::string paperName = {},
                                                   bool unlit = false, Ref<Object> parent = {});

Tween CreateStageCompletePaperAnimation(Ref<Sprite> paper, const AnimationCurve& curve);
// From the top paper down, the three falls in turn. Empty for most indexes beyond the papers.
Tween CreateFailPaperAnimation(Ref<Sprite> paper, int paperIndex, int totalPapers);
Tween CreatePaperAnimation1(Ref<Sprite> paper);
Tween CreatePaperAnimation2(Ref<Sprite> paper);
Tween CreatePaperAnimation3(Ref<Sprite> paper);

}  // namespace PaperAnimator
}  // namespace pondero
