/*
 * Runs a cooking puzzle in which three tagged ingredients must enter the pot in a fixed order. The
 * pot's trigger handler splashes, hides what fell in, then either moves _step1 and _step2 forward
 * or ends the stage through Serve or WrongStep. Both endings stop the boiling loop that Setup
 * started and kept in _soupBoilSound.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The recipe is in riddles: what makes you cry, what a rabbit loves, what a mouse loves.
class Level15Stage5 : public Stage {
  static constexpr auto kFirst = "CustomTag1", kSecond = "CustomTag2", kThird = "CustomTag3";

  Ref<Character> _chef;
  Ref<Object> _smoke;
  Ref<TriggerEmitter> _pot;
  Ref<Toucher> _chefToucher;
  List<Ref<Sprite>> _splashes;
  Sound soupBoilLoopSFX, splashSloshThrowWaterSFX, oldLaughTrickySFX, maleGiggleFunnyLaughSFX;
  FIELDS(Stage, _chef, _smoke, _pot, _chefToucher, _splashes, soupBoilLoopSFX,
         splashSloshThrowWaterSFX, oldLaughTrickySFX, maleGiggleFunnyLaughSFX)

  SoundHandle _soupBoilSound;
  bool _step1 = false, _step2 = false;

  void Prepare() override { _chef->PlayAnimation("ChefIdle"); }

  void Setup() override {
    _soupBoilSound = Play(soupBoilLoopSFX);
    // Tapped, the chef only chuckles: the recipe is for the player to read.
    StirWhenPressed(*this, _chefToucher, maleGiggleFunnyLaughSFX,
                    [this] { return Shake(_chef, 0.3f, {0.04f, 0}, {.vibrato = 20}); });
    On(_pot->onTriggerEnter2D, [this](Ref<Collider> ingredient) {
      Splash();
      ingredient->Hide();
      // Each tag counts only once the flag before it is set. The third ingredient dropped straight
      // after the first finds _step2 still false, falls through to the last branch and is a wrong
      // step.
      if (ingredient->HasTag(kFirst)) {
        _step1 = true;
      } else if (ingredient->HasTag(kSecond) && _step1) {
        _step2 = true;
      } else if (ingredient->HasTag(kThird) && _step2) {
        Serve();
      } else {
        WrongStep();
      }
    });
  }

  void Splash() {
    Play(splashSloshThrowWaterSFX);
    for (auto splash : _splashes) {
      splash->Show();
      // Half a second in and half a second out: the splash has faded away again after one second.
      Sequence().Append(Fade(splash, 1, 0.5f)).Append(Fade(splash, 0, 0.5f));
    }
  }

  void Serve() {
    _soupBoilSound.Stop();
    Play(oldLaughTrickySFX);
    _chef->PlayAnimation("ChefSuccess");
    Complete();
  }

  void WrongStep() {
    _soupBoilSound.Stop();
    _pot->Deactivate();
    _smoke->Hide();
    _chef->PlayAnimation("ChefCries");
    Mistake(1, 2);
  }
};

REGISTER_COMPONENT(Level15Stage5);

}  // namespace pondero
