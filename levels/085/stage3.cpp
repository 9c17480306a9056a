/*
 * Leads from the armour to the dragon and from there to the wall torch, by three triggers. Pieces
 * dropped on Greta are counted, and the count decides what the dragon's breath does: it lights her
 * torch or burns her. A lit torch, noted in torchIsFired, is what makes the wall torch respond,
 * and lighting that one opens the gate and completes the stage.
 */
#include "levels/085/greta_stage.h"

namespace pondero {

// Greta's torch is out, and only the dragon's breath will light it: in full armour, or she burns.
class Level85Stage3 : public Level85Stage {
  static constexpr auto kTorchTip = "CustomTag1", kHelmet = "CustomTag2", kBody = "CustomTag3";

  Ref<Character> gretaAnimator;
  Ref<TriggerEmitter> gretaTE, torchTE, dragonTE;
  Ref<Dragger> torchDragger, helmetDragger, armourBodyDragger;
  Ref<Object> torchStartRef, torchFire, gate, dragonEye, dragonHead1, dragonHead2, dragonFire;
  Ref<Object> helmetPlaced, bodyArmourPlaced, leggPlaced, secondHead, hat, hatFront;
  Ref<Sprite> headSpriteRenderer;
  Sound torchIgniteSFX, gateOpenSFX, dragonFireSFX, armourWearSFX;
  FIELDS(Level85Stage, gretaAnimator, gretaTE, torchTE, dragonTE, torchDragger, helmetDragger,
         armourBodyDragger, torchStartRef, torchFire, gate, dragonEye, dragonHead1, dragonHead2,
         dragonFire, helmetPlaced, bodyArmourPlaced, leggPlaced, secondHead, hat, hatFront,
         headSpriteRenderer, torchIgniteSFX, gateOpenSFX, dragonFireSFX, armourWearSFX)

  int wearArmourCounter = 0;
  // armoursWeared is read when the dragon is touched, torchIsFired when the wall torch is.
  bool armoursWeared = false, torchIsFired = false;

 public:
  // For a scene that would count a piece, or hand back the torch, some other way.
  void WearArmour() { CountArmour(); }
  // Makes the torch draggable and leaves torchIsFired as it is; that flag is set in DragonFire.
  void FireUpTheTorch() { torchDragger->Activate(); }

 private:
  void Prepare() override { gretaAnimator->PlayAnimation("CaptainGretaIdle"); }

  // The torch's tip is a collider of its own beneath the torch, which carries the Dragger.
  static bool TipDragged(const Ref<Collider>& other) {
    const auto holder = other->GetObject()->Parent();
    const auto dragger = holder ? holder->Get<Dragger>() : Ref<Dragger>();
    return other->HasTag(kTorchTip) && dragger && dragger->IsDragging();
  }

  // Unlike TipDragged, this looks for the Dragger on the collider's own object, as the armour
  // pieces carry both together.
  static bool Dragged(const Ref<Collider>& other, std::string_view tag) {
    const auto dragger = other->GetObject()->Get<Dragger>();
    return other->HasTag(tag) && dragger && dragger->IsDragging();
  }

  void Setup() override {
    On(torchTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      // An unlit torch may touch the wall torch without effect, and the trigger stays ready for a
      // later try.
      if (TipDragged(other) && torchIsFired) TorchProcess(torchTE->GetObject());
    });
    On(dragonTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (TipDragged(other)) DragonFire();
    });
    On(gretaTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (Dragged(other, kHelmet)) PlaceHelmet();
      if (Dragged(other, kBody)) PlaceBodyArmour();
    });
  }

  void CountArmour() {
    // The old value is compared: the first piece sees 0, the second sees 1 and completes the
    // armour. Either piece may come first.
    if (wearArmourCounter++ == 1) armoursWeared = true;
  }

  void PlaceHelmet() {
    Play(armourWearSFX);
    helmetDragger->Deactivate();
    ReplaceWith(helmetDragger->GetObject(), helmetPlaced);
    // The bare head and both parts of the hat give way to secondHead, so that they do not show
    // along with the helmet.
    headSpriteRenderer->SetEnabled(false);
    secondHead->Show();
    hat->Hide();
    hatFront->Hide();
    CountArmour();
  }

  void PlaceBodyArmour() {
    Play(armourWearSFX);
    armourBodyDragger->Deactivate();
    armourBodyDragger->GetObject()->Hide();
    bodyArmourPlaced->Show();
    // The legs come with the body piece, so the two together count once.
    leggPlaced->Show();
    CountArmour();
  }

  void DragonFire() {
    // The outcome is fixed at the touch. The fire comes 0.2 + 0.3 + 0.15 = 0.65 s later, and a
    // piece put on in between does not change it.
    const bool armoured = armoursWeared;
    torchDragger->Deactivate();
    dragonTE->Deactivate();
    Sequence()
        .Append(Move(torchDragger, torchStartRef->Position(), 0.2f))
        .Call([this] { ReplaceWith(dragonEye, dragonHead1); })
        .Wait(0.3f)
        .Call([this] { ReplaceWith(dragonHead1, dragonHead2); })
        .Wait(0.15f)
        .Call([this] {
          Play(dragonFireSFX);
          dragonFire->Show();
        })
        .Call([this, armoured] {
          if (armoured) {
            torchFire->Show();
            PulseFlame(torchDragger->GetObject()->Child(0));
            torchIsFired = true;
          } else {
            DisableInputs();
            gretaAnimator->PlayAnimation("CaptainGretaBurns");
          }
        })
        .Wait(0.15f)
        .Call([this] { dragonFire->Hide(); })
        .Wait(0.15f)
        .Call([this] { dragonFire->Show(); })
        .Wait(0.15f)
        .Call([this] { dragonFire->Hide(); })
        .Wait(0.7f)
        .Call([this, armoured] {
          if (armoured) {
            // The torch has been locked since the touch; it comes back to the player just in the
            // armoured case, 1.15 s after the fire first shows.
            torchDragger->Activate();
          } else {
            gretaAnimator->PlayAnimation("CaptainGretaBurned");
            Mistake(0, 1);
          }
        });
  }

  void TorchProcess(const Ref<Object>& targetTorch) {
    // The stage is won from here on, so input stops before the closing motion starts.
    DisableInputs();
    targetTorch->Get<TriggerEmitter>()->Deactivate();
    torchDragger->Deactivate();
    Sequence()
        .Append(Move(torchDragger, targetTorch->Position() + Vec3(0.1f, 0, 0), 0.2f))
        .Join(Rotate(torchDragger, Vec3(0, 0, 5), 0.2f))
        .Call([this, targetTorch] {
          const auto flame = targetTorch->Child(0);
          flame->Show();
          Play(torchIgniteSFX);
          PulseFlame(flame);
          // Called as the flame lights, ahead of the gate. The wait of 0.3 s and the torch's
          // return of 0.2 s fit within the 1 given here.
          Complete(1);
        })
        .Wait(0.3f)
        .Call([this] {
          Play(gateOpenSFX);
          gretaAnimator->PlayAnimation("CaptainGretaSuccess");
          ReplaceWith(gate->Child(0), gate->Child(1));
        })
        .Append(Move(torchDragger, torchStartRef->Position(), 0.2f));
  }
};

REGISTER_COMPONENT(Level85Stage3);

}  // namespace pondero
