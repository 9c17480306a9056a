#pragma once

#include "levels/kit/gags.h"

namespace pondero {

// In two of Pippa's stages a mouse trap dropped on a mouse comes straight back: the mouse stands
// up, throws it, and it lands on Pippa's head.
class Level110TrapThrowStage : public Stage {
 protected:
  static constexpr auto PIPPA_MOUSETRAP_ON_HEAD_ANIM_STATE = "PippaMousetrapOnHead";
  static constexpr auto MOUSE_STAND_THROW_NET_ANIM_STATE = "MouseStansThrowNet";

  // The mouse that stands up to throw is drawn by `standing` in place of `crouching`. The trap's
  // parent and the container's stand at the origin, unscaled, so the container's place in the
  // world serves as the trap's local end.
  Routine ThrowTrapBack(Ref<Snapper> trap, Ref<Character> crouching, Ref<Character> standing,
                        Ref<Character> pippa, Sound slideWhistleSFX, Ref<Object> container) {
    DisableInputs();
    trap->GetDragger()->Deactivate();
    standing->Show();
    crouching->Hide();
    standing->PlayAnimation(MOUSE_STAND_THROW_NET_ANIM_STATE);
    Play(slideWhistleSFX);
    co_await LocalMove(trap, container->Position(), 0.5f);
    pippa->PlayAnimation(PIPPA_MOUSETRAP_ON_HEAD_ANIM_STATE);
    co_await NextFrame();
    trap->SetParent(container, Keep::LocalPose);
    trap->SetLocalPosition({});
    Mistake(0, 1);
  }
};

}  // namespace pondero
