#include "levels/kit/stage.h"

namespace pondero {

// The firewood is wet. Rub it dry with the blanket first.
class Level4Stage1 : public Stage {
  static constexpr auto kBlanket = "CustomTag1";

  Ref<TriggerEmitter> wood;
  Ref<Dragger> blanketDragger;
  Ref<Character> character;
  Ref<Object> firePlace, waterDrops, woodInFirePlace, fireInFirePlace, waterInFirePlace;
  Picture blanketSprite, blanketWipeSprite;
  Sound shiverWomanColdSFX, rubTickleClothPolishWipeSFX, igniteFireStartSFX;
  FIELDS(Stage, wood, blanketDragger, character, firePlace, waterDrops, woodInFirePlace,
         fireInFirePlace, waterInFirePlace, blanketSprite, blanketWipeSprite, shiverWomanColdSFX,
         rubTickleClothPolishWipeSFX, igniteFireStartSFX)

  SoundHandle _shiverSound;
  bool _isWoodWet = true;

  void Prepare() override { character->PlayAnimation("MotherDanger"); }

  void Setup() override {
    _shiverSound = Play(shiverWomanColdSFX);
    OnDraggedInto(wood, kBlanket, [this] { StartRoutine(RubDry()); });
    On(wood->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == firePlace && IsDragged(wood)) Kindle();
    });
    const auto blanket = blanketDragger->Get<Sprite>();
    On(blanketDragger->onDragStarted, [this, blanket] { blanket->image = blanketWipeSprite; });
    On(blanketDragger->onPositionReset, [this, blanket] { blanket->image = blanketSprite; });
  }

  Routine RubDry() {
    const auto woodDragger = wood->Get<Dragger>();
    blanketDragger->Deactivate();
    woodDragger->Deactivate();
    Play(rubTickleClothPolishWipeSFX);
    co_await Move(blanketDragger, wood, 0.25f).SetLoops(6, LoopType::Yoyo);
    waterDrops->Hide();
    _isWoodWet = false;
    blanketDragger->ResetPosition();
    blanketDragger->Activate();
    woodDragger->Activate();
  }

  void Kindle() {
    wood->Get<Dragger>()->CancelDrag(true);
    ReplaceWith(wood, woodInFirePlace);
    if (_isWoodWet) {
      waterInFirePlace->Show();
      return Mistake(1, 0.5f);
    }
    _shiverSound.Stop();
    Play(igniteFireStartSFX);
    character->PlayAnimation("MotherHappy");
    fireInFirePlace->Show();
    Complete();
  }
};

REGISTER_COMPONENT(Level4Stage1);

}  // namespace pondero
