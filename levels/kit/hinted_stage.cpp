/*
 * Runs the cycle of waiting, showing and clearing away. RestartHint starts a routine that sleeps
 * for the delay and then calls ShowHint, whose gestures enter their fingers, signs and endless
 * tweens in the lists. CancelHint stops the wait and empties those lists, so whatever a gesture
 * creates has to be entered there to be cleared away.
 */
#include "levels/kit/hinted_stage.h"

#include <utility>

namespace pondero {

void HintedStage::RestartHint() {
  CancelHint();
  _hintCoroutine = StartRoutine(ShowHintCoroutine());
}

void HintedStage::CancelHint() {
  _hintCoroutine.Stop();
  // The loops die before the fingers that they move are destroyed. Each list is emptied as it is
  // read, so a second call finds nothing to do.
  for (const auto& tween : std::exchange(_hintTweens, {})) tween.Kill();
  for (const auto& finger : std::exchange(_fingers, {})) {
    finger->Hide();
    Destroy(finger);
  }
  for (const auto& sign : std::exchange(_signs, {})) {
    sign->SetLocalAngle(0);
    sign->SetAlpha(1);
    sign->Hide();
  }
}

void HintedStage::RestartHintOnDrag(const List<Ref<Dragger>>& draggers) {
  for (const auto& dragger : draggers) On(dragger->onDragStarted, [this] { RestartHint(); });
}

void HintedStage::OnTouches(const Ref<TriggerEmitter>& tool, std::string_view tag,
                            std::function<Routine()> outcome) {
  OnEnter(tool, tag, [=, this] {
    // A tool that comes over the tag while out of the player's hand, as on a slide home, starts
    // nothing.
    if (!IsDragged(tool)) return;
    CancelHint();
    DisableInputs();
    StartRoutine(outcome());
  });
}

void HintedStage::HintTap(Vec2 point) {
  const auto finger = NewFinger(point + _hintFingerOffset);
  const Vec3 rest = finger->Scale();
  // The press loops without end, so it is a sequence of its own, begun once the finger has faded
  // in; inside the loop the fade would play each time. A finger of scale 1 swells to 1.2 by
  // default, and a round takes 0.62 seconds.
  _hintTweens.push_back(Fade(finger, 1, 0.15f).OnComplete([=, this] {
    _hintTweens.push_back(
        Sequence()
            .Append(ScaleTo(finger, rest + Vec3::All(_hintTapScale), 0.12f).SetEase(Ease::InQuad))
            .Append(ScaleTo(finger, rest, 0.15f))
            .Wait(0.35f)
            .SetLoops(kForever));
  }));
}

void HintedStage::HintDrag(Vec2 from, Vec2 to) {
  Slide(NewFinger(from + _hintStartOffset), to + _hintEndOffset,
        {.seconds = 0.8f, .pauseAfter = _hintDragPause, .pauseBefore = 0.2f});
}

void HintedStage::HintPinch(Vec2 centre, Vec2 fromOffset, Vec2 toOffset) {
  // The second finger mirrors the first: offsets {1, 0} to {2, 0} spread them from 1 to 2 on
  // either side. The one that starts left of the centre is flipped.
  for (const float side : {1.f, -1.f}) {
    const auto finger = NewFinger(centre + fromOffset * side);
    finger->flipX = fromOffset.x * side < 0;
    Slide(finger, centre + toOffset * side,
          {.seconds = 0.5f, .pauseAfter = 0.3f, .pauseBefore = 0.1f});
  }
}

void HintedStage::HintSign(const Ref<Renderer>& sign, Tween loop) {
  sign->Show();
  _signs.push_back(sign);
  _hintTweens.push_back(std::move(loop));
}

Routine HintedStage::ShowHintCoroutine() {
  co_await Delay(_hintDelay);
  ShowHint();
}

// Every gesture gets a copy of the scene's finger, so there is nothing to put back afterwards.
Ref<Sprite> HintedStage::NewFinger(Vec2 point) {
  // Checked only as a finger is needed, so a stage that hints with signs alone can do without one.
  if (!_hintFingerRenderer) throw InvalidOperationError(Path() + " has no hintFingerRenderer");
  const auto finger = Clone<Sprite>(_hintFingerRenderer, _hintFingerRenderer->Parent());
  finger->SetName("finger");
  finger->SetPosition(point);
  finger->SetAlpha(0);
  finger->Show();
  _fingers.push_back(finger);
  return finger;
}

void HintedStage::Slide(const Ref<Sprite>& finger, Vec2 to, Stroke stroke) {
  _hintTweens.push_back(
      Sequence()
          .Append(Fade(finger, 1, 0.2f))
          .Append(Move(finger, to, stroke.seconds).SetEase(Ease::InOutSine))
          .Append(Fade(finger, 0, 0.2f))
          .Wait(stroke.pauseAfter)
          .Call([finger, from = finger->Position()] { finger->SetPosition(from); })
          .Wait(stroke.pauseBefore)
          .SetLoops(kForever));
}

}  // namespace pondero
