/*
 * Carries out the throwing and laying out of things, hiding and showing them through their
 * sprites.
 */
#include "levels/003/nursery_stage.h"

namespace pondero {

// Collider and dragger go off first and stay off, as LayOut restores only sprites and position.
// The thing changes parent before its flight, so that it no longer moves with babyThrowParent.
TweenSequence Level3NurseryStage::BabyThrowProcess(Ref<Object> thing, const Ref<Object>& target) {
  thing->Get<BoxCollider>()->SetEnabled(false);
  thing->Get<Dragger>()->Deactivate();
  thing->SetParent(babyThrowParent);
  return Sequence()
      .Append(LocalMove(thing, {}, 0.2f))
      .Wait(0.5f)
      .Call([this, thing] { thing->SetParent(levelParent); })
      .Append(Move(thing, target, 0.3f).SetEase(Ease::Linear))
      .Call([thing] { DisableOrEnableAllSpriteRenderers(thing, false); });
}

void Level3NurseryStage::DisableOrEnableAllSpriteRenderers(const Ref<Object>& target, bool state) {
  for (const auto& sprite : target->GetAllInChildren<Sprite>(Inactive::Include))
    sprite->SetEnabled(state);
}

void Level3NurseryStage::LayOut(const Ref<Object>& thing, const Ref<Object>& place) {
  DisableOrEnableAllSpriteRenderers(thing, true);
  thing->SetPosition(place->Position());
}

}  // namespace pondero
