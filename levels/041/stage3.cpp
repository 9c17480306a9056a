/*
 * Cleans three spots with a toothpick that is one object to press and another to drag. PickUp
 * flies the first to the place of the second and swaps them; from then on the trigger events of
 * the dragged toothpick lead to PokeTheEye, a mistake, or to Clean, which rocks the spot and hands
 * the toothpick back until the third is done. The volcano listener from the base class stays a
 * second way to lose.
 */
#include "levels/041/volcano_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Three bits of dinner stuck in the teeth, and a toothpick to take up first. Mind the eye.
class Level41Stage3 : public Level41VolcanoStage {
  static constexpr auto kEye = "CustomTag1", kDirtySpot = "CustomTag2";
  static constexpr auto DINOSAUR_DISCOMFORT = "DinosaurDiscomfort";
  static constexpr auto DINOSAUR_HURT = "DinosaurHurt", DINOSAUR_HAPPY = "DinosaurHappy";
  static constexpr auto DINOSAUR_TEETH_CLEANING = "DinosaurTeethCleaning";

  Ref<Toucher> toothpickToucher;
  Ref<Dragger> toothpickDragger;
  Ref<TriggerEmitter> toothpickTriggerEmitter;
  Ref<Object> toothpickDinoEye, idleDirties, hurtDirties;
  Sound bonkSFX, leavesRustleCrunchSFX, rubTicklePolishWipeSFX, catPurrHappySFX;
  FIELDS(Level41VolcanoStage, toothpickToucher, toothpickDragger, toothpickTriggerEmitter,
         toothpickDinoEye, idleDirties, hurtDirties, bonkSFX, leavesRustleCrunchSFX,
         rubTicklePolishWipeSFX, catPurrHappySFX)

  int _cleanTeethCount = 0;

  void Prepare() override {
    dinosaur->PlayAnimation(DINOSAUR_DISCOMFORT);
    idleDirties->Show();
  }

  void Setup() override {
    ListenToVolcano({.landing = {-0.6f, -0.8f, 0}, .lavaGrows = true},
                    [this] { ReplaceWith(idleDirties, hurtDirties); });
    On(toothpickToucher->onPress, [this] { PickUp(); });
    // Let go away from the teeth, the toothpick wags on its way back.
    RefuseWhenDroppedInVain(*this, toothpickDragger);
    On(toothpickTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // Contacts on the toothpick's way back don't count, so gliding over the eye costs nothing.
      if (!toothpickDragger->IsDragging()) return;
      if (other->HasTag(kEye)) {
        PokeTheEye();
      } else if (other->HasTag(kDirtySpot)) {
        Clean(other->GetObject());
      }
    });
  }

  void PickUp() {
    // Switched off first, so that a second press can't start another flight.
    toothpickToucher->Deactivate();
    RotateBy(toothpickToucher, 360, 1);
    Move(toothpickToucher, toothpickDragger->Position(), 1).OnComplete([this] {
      ReplaceWith(toothpickToucher, toothpickDragger);
    });
  }

  void PokeTheEye() {
    Mistake(0, 0.5f);
    dinosaur->PlayAnimation(DINOSAUR_HURT);
    ReplaceWith(idleDirties, hurtDirties);
    ReplaceWith(toothpickDragger, toothpickDinoEye);
    Play(bonkSFX);
  }

  void Clean(Ref<Object> spot) {
    // The postfix counts after comparing: the third call sees 2 and completes, leaving 3 for
    // `last` below.
    if (_cleanTeethCount++ == 2) Complete(1);
    const bool last = _cleanTeethCount == 3;
    ReplaceWith(toothpickDragger, spot->Child(0));
    dinosaur->PlayAnimation(DINOSAUR_TEETH_CLEANING);
    Play(rubTicklePolishWipeSFX);
    // Four legs of 0.1 seconds, out and back twice, leave the spot at its starting angle.
    LocalRotate(spot, -15, 0.1f).SetLoops(4, LoopType::Yoyo).OnComplete([this, spot, last] {
      // The last bit out, the job is done and the toothpick put away.
      if (last) {
        spot->Hide();
      } else {
        ReplaceWith(spot, toothpickDragger);
        toothpickDragger->ResetPosition(true, true);
      }
      dinosaur->PlayAnimation(last ? DINOSAUR_HAPPY : DINOSAUR_DISCOMFORT);
      Play(last ? catPurrHappySFX : leavesRustleCrunchSFX);
    });
  }
};

REGISTER_COMPONENT(Level41Stage3);

}  // namespace pondero
