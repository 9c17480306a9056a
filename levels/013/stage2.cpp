/*
 * Counts drops into the bottle and bottles over the woman. Each drop the bottle touches goes into
 * it, the third one switches on its snapper, and snapping it over her runs Pour, which empties it
 * for the next round. The second pour wins, while the towel is a mistake at any time during play.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The towel is filthy and the bottle is empty, but she is dripping: two bottlefuls cool her down.
class Level13Stage2 : public Stage {
  static constexpr int kDropsInABottle = 3, kPoursNeeded = 2;

  Ref<Character> womanCharacter;
  List<Ref<TriggerEmitter>> waterDropTriggerEmitters;
  Ref<TriggerEmitter> towelTriggerEmitter, womanTriggerEmitter;
  Ref<Dragger> bottleDragger, towelDragger;
  Ref<Snapper> bottleSnapper;
  Ref<Object> halfWater, fullWater, waterEffect;
  Ref<Sprite> womanDirt;
  Sound womanTiredExhaleSFX, rubTickleClothPolishWipeSFX, womanAngryComplainSFX, popSFX;
  Sound waterSpillFillSFX, happyWomanLaughSFX;
  FIELDS(Stage, womanCharacter, waterDropTriggerEmitters, towelTriggerEmitter, womanTriggerEmitter,
         bottleDragger, towelDragger, bottleSnapper, halfWater, fullWater, waterEffect, womanDirt,
         womanTiredExhaleSFX, rubTickleClothPolishWipeSFX, womanAngryComplainSFX, popSFX,
         waterSpillFillSFX, happyWomanLaughSFX)

  int waterInBottleCount = 0, towelCleaningCount = 0;
  Tween _empty;

  void Prepare() override { womanCharacter->PlayAnimation("WomanSweating"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {bottleDragger, towelDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(womanTiredExhaleSFX);
    // The snapper is live only while the bottle is full: Collect switches it on, and Pour switches
    // it off again.
    bottleSnapper->Deactivate();
    for (auto drop : waterDropTriggerEmitters) {
      On(drop->onTriggerEnter2D, [this, drop](Ref<Collider> other) {
        // A full bottle leaves further drops where they are, so they remain for the second round.
        // Winning takes 2 x 3 = 6 drops.
        if (other->GetObject() == bottleDragger->GetObject() && !IsBottleFull()) Collect(drop);
      });
    }
    On(womanTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == towelTriggerEmitter->GetObject() && IsPlaying()) Wipe();
      if (other->GetObject() == bottleDragger->GetObject() && !IsBottleFull()) ShakeOutNothing();
    });
    On(bottleSnapper->onSnapped, [this] { StartRoutine(Pour()); });
  }

  bool IsBottleFull() const { return waterInBottleCount == kDropsInABottle; }

  void Collect(const Ref<Object>& drop) {
    Play(popSFX);
    ++waterInBottleCount;
    ReplaceWith(drop, halfWater);
    // Drops one and two leave the bottle looking half full; the third shows the half and swaps it
    // for the full one in the same step.
    if (!IsBottleFull()) return;
    ReplaceWith(halfWater, fullWater);
    bottleSnapper->Activate();
  }

  // Held over her before it is full, the bottle only shakes out what little it has, and she sighs.
  void ShakeOutNothing() {
    // Being dragged is required, so a bottle that brushes her on its own way home does not set
    // this off.
    if (!bottleDragger->IsDragging() || _empty.IsActive()) return;
    Play(womanTiredExhaleSFX);
    _empty = ShakeRotation(bottleDragger, 0.4f, 15);
  }

  void Wipe() {
    Play(rubTickleClothPolishWipeSFX);
    towelDragger->Deactivate();
    // Six passes of 0.25 s make 1.5 s of rubbing, inside the 2 s given to the mistake. An even
    // number of passes ends where the towel began.
    Move(towelDragger, womanTriggerEmitter, 0.25f).SetLoops(6, LoopType::Yoyo).OnComplete([this] {
      towelDragger->ResetPosition();
    });
    Play(womanAngryComplainSFX);
    womanCharacter->PlayAnimation("WomanAngry");
    womanDirt->Show();
    // Run backwards by From, the fade starts at clear and ends at the dirt's own opacity.
    Fade(womanDirt, 0, 1).From();
    Mistake(1, 2);
  }

  Routine Pour() {
    bottleSnapper->Deactivate();
    // This counts pours, despite its name. It goes up before the bottle tips, so the second pour
    // is already won while the water is still to come.
    if (++towelCleaningCount == kPoursNeeded) {
      Play(happyWomanLaughSFX);
      womanCharacter->PlayAnimation("WomanHappy");
      // The tilt overlaps the waits, so the pour takes 0.5 + 1 + 1 = 2.5 s and leaves 0.3 s to
      // spare.
      Complete(2.8f);  // once the bottle is back on its stool
    }
    Rotate(bottleDragger, -80, 1).SetEase(Ease::InOutSine);
    co_await Delay(0.5f);
    Play(waterSpillFillSFX);
    waterEffect->Show();
    co_await Delay(1);
    waterEffect->Hide();
    fullWater->Hide();
    // At zero the bottle no longer counts as full, and drops can be collected again.
    waterInBottleCount = 0;
    co_await Rotate(bottleDragger, 0, 1).SetEase(Ease::InOutSine);
    bottleDragger->ResetPosition();
    bottleDragger->Activate();
  }
};

REGISTER_COMPONENT(Level13Stage2);

}  // namespace pondero
