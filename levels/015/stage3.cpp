/*
 * Plays out a swap that works in one order. Shaving the man yields the beard, the beard on the
 * goat sets _isCovered, shaving the covered goat yields the wool, and the wool on the man wins.
 * Shaving the goat while it is bare, or bringing fire to either of them, is a mistake.
 */
#include "levels/kit/gags.h"

namespace pondero {

// A fair swap: his beard keeps the goat warm, and the goat's wool keeps him warm.
class Level15Stage3 : public Stage {
  static constexpr auto kShaver = "CustomTag1", kWool = "CustomTag2", kBeard = "CustomTag3",
                        kFire = "CustomTag4";

  Ref<Character> _sheepAnim, _manAnim;
  Ref<TriggerEmitter> _man, _sheep;
  Ref<Toucher> _manToucher, _sheepToucher;
  Ref<Object> _beard, _wool, _beardOnSheep;
  Sound teethChatterShiverSFX, shaverBySFX, funnyFailSFX, popSFX, maleReliefSighSFX;
  Sound clothPlaceRustleSFX;
  FIELDS(Stage, _sheepAnim, _manAnim, _man, _sheep, _manToucher, _sheepToucher, _beard, _wool,
         _beardOnSheep, teethChatterShiverSFX, shaverBySFX, funnyFailSFX, popSFX, maleReliefSighSFX,
         clothPlaceRustleSFX)

  bool _isCovered = false, _isCut = false;

  void Prepare() override {
    _manAnim->PlayAnimation("ManIdle");
    _sheepAnim->PlayAnimation("GoatIdle");
  }

  void Setup() override {
    Play(teethChatterShiverSFX);
    OnEnter(_man, kShaver, [this] { ShaveMan(); });
    // Nothing asks here whether the goat is covered, because ShaveGoat has shut the inputs if it
    // is not.
    OnEnter(_man, kWool, [this](auto wool) {
      Play(popSFX);
      Play(maleReliefSighSFX);
      wool->Hide();
      _manAnim->PlayAnimation("ManHappy");
      Complete();
    });
    OnEnter(_man, kFire, [this](auto fire) {
      // Off at once, so nothing else can be handed to him while he burns.
      _man->Deactivate();
      fire->Hide();
      _manAnim->PlayAnimation("ManBurned");
      Mistake(2, 1);
    });
    // Tapped, he only shivers, and the goat only shakes out its warm coat.
    StirWhenPressed(*this, _manToucher, teethChatterShiverSFX,
                    [this] { return Shake(_manAnim, 0.4f, {0.04f, 0}, {.vibrato = 30}); });
    StirWhenPressed(*this, _sheepToucher, clothPlaceRustleSFX,
                    [this] { return PunchScale(_sheepAnim, 0.06f, 0.4f); });
    OnEnter(_sheep, kShaver, [this] { ShaveGoat(); });
    OnEnter(_sheep, kBeard, [this](auto beard) {
      Play(popSFX);
      ReplaceWith(beard, _beardOnSheep);
      // From here on, shaving the goat is harmless; ShaveGoat reads this flag.
      _isCovered = true;
    });
    OnEnter(_sheep, kFire, [this](auto fire) {
      _sheep->Deactivate();
      fire->Hide();
      Mistake(1, _sheepAnim->PlayAnimationAndGetLength("GoatOnFire"));
    });
  }

  void ShaveMan() {
    // The shaver can touch him again later, and a second pass would bring back a beard the goat
    // already wears.
    if (_isCut) return;
    _isCut = true;
    Play(shaverBySFX);
    _manAnim->PlayAnimation("ManBeardFalls");
    // The beard becomes an object of its own only after 0.18 s, once the animation has shown it
    // falling.
    WaitAndDo(0.18f, [this] {
      _beard->Show();
      _manAnim->PlayAnimation("ManNoBeard");
    });
  }

  void ShaveGoat() {
    Play(shaverBySFX);
    _wool->Show();
    // The wool comes off either way; the flag decides whether the goat is left in the beard or
    // bare.
    _sheepAnim->PlayAnimation(_isCovered ? "GoatBeard" : "GoatNoFur");
    if (_isCovered) return;
    DisableInputs();  // or a quick hand could win with the wool of a freezing goat
    // The bare goat is seen for 1 s before it freezes, and the mistake then lasts as long as that
    // animation.
    WaitAndDo(1, [this] {
      Play(funnyFailSFX);
      Mistake(3, _sheepAnim->PlayAnimationAndGetLength("GoatFrozen"));
    });
  }
};

REGISTER_COMPONENT(Level15Stage3);

}  // namespace pondero
