#include "levels/041/volcano_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The dinosaur sleeps through pokes. A stone dropped into the pond splashes him awake.
class Level41Stage1 : public Level41VolcanoStage {
  static constexpr auto DINOSAUR_IDLE = "DinosaurIdle", DINOSAUR_WAKES_UP = "DinosaurWakesUp";

  Ref<Snapper> snapper;
  Ref<Toucher> dinosaurToucher;
  Ref<Object> water1, water2;
  Sound levelStartSFX, bonkSFX, waterSplashSFX, snoringSFX;
  FIELDS(Level41VolcanoStage, snapper, dinosaurToucher, water1, water2, levelStartSFX, bonkSFX,
         waterSplashSFX, snoringSFX)

  SoundHandle _levelStartSound;

  void Prepare() override { dinosaur->PlayAnimation(DINOSAUR_IDLE); }

  void Setup() override {
    _levelStartSound = Play(levelStartSFX);
    On(snapper->onSnapped, [this] { WakeUp(); });
    // Thrown at him, or put down anywhere but the pond, the stone wakes nobody.
    RefuseWhenDroppedInVain(*this, snapper->GetDragger());
    ListenToVolcano({.landing = {-0.8f, -0.8f, 0}}, [this] { StopLevelStartSound(); });
    // A poke only makes him snore louder.
    StirWhenPressed(*this, dinosaurToucher, snoringSFX,
                    [this] { return PunchScale(dinosaur, 0.05f, 0.5f, 4); });
  }

  void StopLevelStartSound() {
    if (_levelStartSound.IsPlaying()) _levelStartSound.Stop();
  }

  void WakeUp() {
    StopLevelStartSound();
    Complete(0.5f);
    snapper->Hide();
    ReplaceWith(water1, water2);
    Play(bonkSFX);
    Play(waterSplashSFX);
    dinosaur->PlayAnimation(DINOSAUR_WAKES_UP);
  }
};

REGISTER_COMPONENT(Level41Stage1);

}  // namespace pondero
