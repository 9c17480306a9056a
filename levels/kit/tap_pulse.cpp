/*
 * Pops a tapped thing and, once the pop has ended, reports the outcome by the thing's tag. The
 * report is the last step of the sequence, so a pop cut off midway reports nothing.
 */
#include "levels/kit/tap_pulse.h"

namespace pondero {

Tween TapPulse(Stage& stage, const Ref<Object>& thing, std::function<void()> then) {
  // The steps are multiples of this size: from 2 it goes to 2.4, 1.8 and back to 2.
  const Vec3 scale = thing->Scale();
  auto pulse = stage.Sequence()
                   .Append(stage.ScaleTo(thing, scale * 1.2f, 0.2f).SetEase(Ease::OutQuad))
                   .Append(stage.ScaleTo(thing, scale * 0.9f, 0.15f).SetEase(Ease::InOutQuad))
                   .Append(stage.ScaleTo(thing, scale, 0.15f).SetEase(Ease::OutBounce));
  if (then) pulse.Call(std::move(then));
  return pulse;
}

void ListenTapTheTagged(Stage& stage, const List<Ref<Toucher>>& touchers, TapTheTagged how) {
  for (const auto& toucher : touchers) {
    stage.On(toucher->onClick, [&stage, toucher, how] {
      if (how.blockInputs) stage.DisableInputs();
      toucher->Deactivate();
      if (how.onTap) how.onTap(toucher);
      const Ref<Object> thing = toucher->GetObject();
      TapPulse(stage, thing, [&stage, thing, how] {
        // A pop that ends after the stage was decided by an earlier one reports nothing.
        if (!stage.IsPlaying()) return;
        // The condition is asked at the pop's end, so one met during the pop still counts.
        if (thing->HasTag(how.tag) && (!how.ready || how.ready()))
          stage.Complete(0.5f);
        else
          stage.Mistake(0, 0.5f);
      });
    });
  }
}

}  // namespace pondero
