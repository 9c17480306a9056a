/*
 * Builds the to-and-fro motion of a dragged tool as one tween sequence, which callers extend with
 * their own steps and whose duration they use to time the mistake.
 */
#include "levels/005/hair_stage.h"

namespace pondero {

TweenSequence Level5HairStage::Stroke(Ref<Dragger> tool, const Strokes& strokes) {
  tool->CancelDrag();
  const TweenSequence sequence = Sequence().Append(MoveAndRotate(tool, strokes.start, 0.25f));
  for (int i = 0; i < strokes.count; ++i) {
    sequence.Append(MoveAndRotate(tool, strokes.end, 0.5f))
        .Append(MoveAndRotate(tool, strokes.start, 0.5f));
  }
  // The angles are read while the sequence is being built, before the first move tilts the tool,
  // so the closing turn can restore them. With a count of 2 the strokes last 0.25 + 2 * (0.5 +
  // 0.5) = 2.25 seconds; the turn back starts from a callback and is not part of that.
  return sequence.Call([this, tool, angles = tool->Angles(), seconds = strokes.turnBackSeconds] {
    tool->ResetPosition();
    Rotate(tool, angles, seconds);
  });
}

void Level5HairStage::Shear(const Ref<Dragger>& scissors, const Strokes& strokes,
                            Ref<Object> clippings) {
  const TweenSequence haircut = Stroke(scissors, strokes).Call([this, clippings] {
    clippings->Show();
    manCharacter->PlayAnimation("ManCrying");
  });
  Mistake(1, haircut.Duration());
}

}  // namespace pondero
