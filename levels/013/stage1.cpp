/*
 * Decides the stage at the moment the dumbbell snaps into place: a dumbbell pinched small
 * beforehand is lifted and wins, any other knocks her down. The pinch handler leaves its result in
 * isDumbbellPinched, which the snap handler reads.
 */
#include "game/level/tools/pincher.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The dumbbell is too heavy, until it is pinched smaller.
class Level13Stage1 : public Stage {
  static constexpr float kLightEnough = 0.8f;

  Ref<Character> womanCharacter;
  Ref<Snapper> dumbbellSnapper;
  Ref<Pincher> dumbbellPincher;
  Ref<Toucher> womanToucher;
  Sound womanStumbleStruggleSFX, fallCrashCartoonSFX, slideDownFastSFX, womanCelebrateWohooSFX;
  Sound happyWomanLaughSFX;
  FIELDS(Stage, womanCharacter, dumbbellSnapper, dumbbellPincher, womanToucher,
         womanStumbleStruggleSFX, fallCrashCartoonSFX, slideDownFastSFX, womanCelebrateWohooSFX,
         happyWomanLaughSFX)

  bool isDumbbellPinched = false;

  void Prepare() override { womanCharacter->PlayAnimation("WomanIdle2"); }

  void Setup() override {
    On(dumbbellPincher->onPinch, [this](float size) {
      // A pinch to 0.79 is enough, one to exactly 0.8 is not.
      if (size < kLightEnough) Shrink();
    });
    On(dumbbellSnapper->onSnapped, [this] {
      // Pinching ends with the snap, so the size cannot change once the outcome is chosen.
      dumbbellPincher->Deactivate();
      isDumbbellPinched ? Lift() : Collapse();
    });
    // Tapped, she only giggles and bounces, ready for the weight.
    StirWhenPressed(*this, womanToucher, happyWomanLaughSFX,
                    [this] { return PunchScale(womanCharacter, 0.06f, 0.4f); });
  }

  void Shrink() {
    Play(slideDownFastSFX);
    isDumbbellPinched = true;
    dumbbellPincher->Deactivate();
    // Whatever size the fingers reached, it goes on down to the smallest one, so each success
    // looks the same.
    ScaleTo(dumbbellPincher, dumbbellPincher->scaleMin, 0.1f);
  }

  void Lift() {
    Play(womanCelebrateWohooSFX);
    womanCharacter->PlayAnimation("WomanDumbell");
    Complete(2);
  }

  void Collapse() {
    Play(womanStumbleStruggleSFX);
    womanCharacter->PlayAnimation("WomanFall");
    WaitAndDo(0.5f, [this] { Play(fallCrashCartoonSFX); });
    // The mistake is counted at once; the crash sounds halfway through its 1 s.
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level13Stage1);

}  // namespace pondero
