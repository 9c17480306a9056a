/*
 * Runs a stage where wood has to be rubbed dry before it reaches the fireplace. RubDry clears
 * _isWoodWet and Kindle reads it: dry wood completes the stage, wet wood costs a mistake. Chatter
 * and Judder only answer other attempts and leave that state alone.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The firewood is wet. Rub it dry with the blanket first.
class Level4Stage1 : public Stage {
  static constexpr auto kBlanket = "CustomTag1";

  Ref<TriggerEmitter> wood, mother;
  Ref<Dragger> blanketDragger;
  Ref<Toucher> windowGlassToucher;
  Ref<Character> character;
  Ref<Object> firePlace, waterDrops, woodInFirePlace, fireInFirePlace, waterInFirePlace,
      windowGlass;
  Picture blanketSprite, blanketWipeSprite;
  Sound shiverWomanColdSFX, rubTickleClothPolishWipeSFX, igniteFireStartSFX, stuckWindowCreakSFX,
      teethChatterShiverSFX;
  FIELDS(Stage, wood, mother, blanketDragger, windowGlassToucher, character, firePlace, waterDrops,
         woodInFirePlace, fireInFirePlace, waterInFirePlace, windowGlass, blanketSprite,
         blanketWipeSprite, shiverWomanColdSFX, rubTickleClothPolishWipeSFX, igniteFireStartSFX,
         stuckWindowCreakSFX, teethChatterShiverSFX)

  SoundHandle _shiverSound;
  Tween _judder, _chatter;
  bool _isWoodWet = true;

  void Prepare() override { character->PlayAnimation("MotherDanger"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, blanketDragger);
    RefuseWhenDroppedInVain(*this, wood->Get<Dragger>());
    _shiverSound = Play(shiverWomanColdSFX);
    OnDraggedInto(wood, kBlanket, [this] { StartRoutine(RubDry()); });
    // Listens to the touch itself, so the wood goes in while still in the hand, without being let
    // go. IsDragged leaves out contacts made when it is not held.
    On(wood->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == firePlace && IsDragged(wood)) Kindle();
    });
    const auto blanket = blanketDragger->Get<Sprite>();
    // The wiping picture shows from pick-up until the blanket is home again.
    On(blanketDragger->onDragStarted, [this, blanket] { blanket->image = blanketWipeSprite; });
    On(blanketDragger->onPositionReset, [this, blanket] { blanket->image = blanketSprite; });
    OnDraggedInto(mother, kBlanket, [this] { Chatter(); });
    On(windowGlassToucher->onPress, [this] { Judder(); });
  }

  // Wrapped in the thin blanket, Mum only chatters on: she needs the fire.
  void Chatter() {
    // While a shake runs, further drops are ignored, so neither sound nor shake piles up.
    if (_chatter.IsActive()) return;
    Play(teethChatterShiverSFX);
    _chatter = Shake(character, 0.4f, {0.05f, 0}, {.vibrato = 30});
  }

  // The window is shut against the cold, and stuck: a tap, or a pull, only makes it judder.
  void Judder() {
    if (_judder.IsActive()) return;
    Play(stuckWindowCreakSFX);
    _judder = Shake(windowGlass, 0.35f, {0.06f, 0.02f}, {.vibrato = 30});
  }

  Routine RubDry() {
    const auto woodDragger = wood->Get<Dragger>();
    blanketDragger->Deactivate();
    // The wood must stay put while it is rubbed: the blanket moves to and from it, and it must not
    // reach the fire before the flag is cleared.
    woodDragger->Deactivate();
    Play(rubTickleClothPolishWipeSFX);
    // Six passes of 0.25 seconds make 1.5 seconds of rubbing, and an even count brings the blanket
    // back to where it was let go.
    co_await Move(blanketDragger, wood, 0.25f).SetLoops(6, LoopType::Yoyo);
    waterDrops->Hide();
    _isWoodWet = false;
    blanketDragger->ResetPosition();
    blanketDragger->Activate();
    woodDragger->Activate();
  }

  void Kindle() {
    // Ends the drag before the wood is swapped out, as this runs while it is still held.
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
