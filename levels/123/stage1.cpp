#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A dog goes for the boy. The stick only makes it worse; the little girl, who dreams of biting it
// again, bites the dog, and that is news: a reporter and her camera man run in.
class Level123Stage1 : public Stage {
  static constexpr float kMakeRoom = -0.45f, kBoyMakesRoom = -0.3f, kMakeRoomSeconds = 0.6f;

  Sound wolfAttackSFX, bonkSFX, chompSFX, breakingNewsSFX;
  Ref<Character> _boy, _girl2, _cameraMan, _micGirl, _dogAnim;
  Ref<TriggerEmitter> _dog;
  Ref<Object> _micTarget, _camTarget;
  Ref<Object> _animStic;
  Ref<Dragger> girlDragger, stickDragger;
  Ref<Object> daydream;
  FIELDS(Stage, wolfAttackSFX, bonkSFX, chompSFX, breakingNewsSFX, _boy, _girl2, _cameraMan,
         _micGirl, _dogAnim, _dog, _micTarget, _camTarget, _animStic, girlDragger, stickDragger,
         daydream)

  void Setup() override {
    Play(wolfAttackSFX);
    On(_dog->onTriggerEnter2D, [this](Ref<Collider> other) { OnDog(other); });
    RefuseWhenDroppedInVain(*this, girlDragger);
    RefuseWhenDroppedInVain(*this, stickDragger);
  }

  void OnDog(const Ref<Collider>& other) {
    if (!IsDragged(other->GetObject())) return;
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      ReplaceWith(other->GetObject(), _girl2->GetObject());
      _girl2->PlayAnimation("KidGirlBite");
      daydream->Hide();  // what she dreamt of is what everyone now sees
      _dogAnim->PlayAnimation("DogShocked");
      _boy->PlayAnimation("Man3BaseV2Free");
      // The boy steps back and the howling dog backs off with her at its rump, so the news crew
      // has room to stand beside them, each clear of the others and of the card's edge.
      for (const auto& who : {_dog->GetObject(), _girl2->GetObject()})
        MoveBy(who, Vec3{kMakeRoom, 0, 0}, kMakeRoomSeconds);
      MoveBy(_boy->GetObject(), Vec3{kBoyMakesRoom, 0, 0}, kMakeRoomSeconds);
      LocalMoveX(_micGirl, _micTarget->LocalPosition().x, 1);
      LocalMoveX(_cameraMan, _camTarget->LocalPosition().x, 1);
      Play(chompSFX);
      Play(breakingNewsSFX);
      Complete(2);
    } else if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      ReplaceWith(other->GetObject(), _animStic);
      DelayedCall(1, [this] {
        _dogAnim->PlayAnimation("DogFail");
        Play(bonkSFX);
      });
      Mistake(1, 2);
    }
  }
};

REGISTER_COMPONENT(Level123Stage1);

}  // namespace pondero
