#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// A stage that shows a waiting player what to do: after `_hintDelay` idle seconds a finger acts
// out the gesture, over and over. Its scene holds `/hintFingerRenderer: {use:
// content/level/hint_finger}`.
class HintedStage : public Stage {
 protected:
  OptionalRef<Sprite> _hintFingerRenderer;
  float _hintDelay = 8;
  float _hintTapScale = 0.2f;
  float _hintDragPause = 0.3f;
  // From the point that a gesture names to the fingertip: in a tap, and at each end of a drag.
  Vec2 _hintFingerOffset, _hintStartOffset, _hintEndOffset;
  FIELDS(Stage, _hintFingerRenderer, _hintDelay, _hintTapScale, _hintDragPause, _hintFingerOffset,
         _hintStartOffset, _hintEndOffset)

  // Called when the wait is over, to start one or more of the gestures below, or none.
  virtual void ShowHint() {}

  // Takes away the hint, shown or awaited, and waits afresh.
  void RestartHint();
  void CancelHint();
  // Restarts it whenever one of these is picked up.
  void RestartHintOnDrag(const List<Ref<Dragger>>& draggers);
  // When the tool is dragged onto something with this tag: ends the hint, blocks input, and plays
  // the outcome.
  void OnTouches(const Ref<TriggerEmitter>& tool, std::string_view tag,
                 std::function<Routine()> outcome);

  void HintTap(Vec2 point);
  // Serves for a swipe too.
  void HintDrag(Vec2 from, Vec2 to);
  // Two fingers, either side of the centre, go from one offset to the other.
  void HintPinch(Vec2 centre, Vec2 fromOffset, Vec2 toOffset);
  // Shows something other than a finger, moved by a loop of the stage's own. Cancelling kills the
  // loop, and hides the sign upright and opaque.
  void HintSign(const Ref<Renderer>& sign, Tween loop);

  void OnDeactivate() override { CancelHint(); }

 private:
  struct Stroke {
    float seconds, pauseAfter, pauseBefore;
  };

  Routine ShowHintCoroutine();
  Ref<Sprite> NewFinger(Vec2 point);
  void Slide(const Ref<Sprite>& finger, Vec2 to, Stroke stroke);

  RoutineHandle _hintCoroutine;
  List<Tween> _hintTweens;
  List<Ref<Sprite>> _fingers;
  List<Ref<Renderer>> _signs;
};

}  // namespace pondero
