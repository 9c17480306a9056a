#pragma once

#include <functional>

#include "levels/kit/stage.h"

namespace pondero {

// What the three stages of the wizard's level share: they find the dragged thing behind a collider,
// and their bursts grow in a flash and fade away.
class Level91WizardStage : public Stage {
 protected:
  Ref<Character> merrowAnimator;
  FIELDS(Stage, merrowAnimator)

  // The Dragger of the thing that came in, on its object or the nearest above it; only while the
  // player drags it, so that a thing sliding home across the wand or the pot counts for nothing.
  static Ref<Dragger> DraggedOf(const Ref<Collider>& other) {
    const auto dragger = other->GetInParent<Dragger>();
    return dragger && dragger->IsDragging() ? dragger : Ref<Dragger>();
  }

  // The star let go on the wand flies to its tip and goes off there, in the wizard's face: the
  // first mistake. `then` runs as it goes off.
  void BlowUpStar(const Ref<Dragger>& starDragger, Vec3 tip, const Ref<Object>& blast,
                  std::function<void()> then = {}) {
    const auto star = starDragger->GetObject();
    RegisterTween(Sequence()
                      .Append(Move(star, tip, 0.2f))
                      .Call([this, star, tip, blast, then] {
                        star->Hide();
                        Burst(blast, tip, 0.2f, 0.3f);
                        merrowAnimator->PlayAnimation("WizardExplode");
                        if (then) then();
                      })
                      .Wait(0.3f)
                      .Call([this] { Mistake(1, 1.5f); }));
  }

  // Shows the effect at the place, grown from nothing, and lets it shrink away after a moment.
  void Burst(const Ref<Object>& effect, Vec3 place, float grow, float hold) {
    effect->SetPosition(place);
    effect->SetScale(0);
    effect->Show();
    RegisterTween(ScaleTo(effect, 1, grow).SetEase(Ease::OutQuad).OnComplete([this, effect, hold] {
      RegisterTween(
          ScaleTo(effect, 0, 0.3f).SetDelay(hold).OnComplete([effect] { effect->Hide(); }));
    }));
  }
};

}  // namespace pondero
