#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A dragon sleeps across the road. Woken by a poke it is furious; tickled with the feather that
// the startled hen leaves behind, it only sneezes.
class Level87Stage2 : public Stage {
  static constexpr auto kFeather = "CustomTag1";

  Ref<Character> _knightAnim, _dragonAnim, _chickenAnim, _fireDragonAnim;
  Ref<TriggerEmitter> _dragon;
  Ref<Toucher> _chickenToucher, _dragonToucher;
  Ref<Object> _target, _animatedFeather;
  Ref<Dragger> _featherDragger;
  Sound stageStartSFX, dragonAngryWakeSFX, chickenRunSFX, featherTickleSFX, dragonHappyWakeSFX;
  FIELDS(Stage, _knightAnim, _dragonAnim, _chickenAnim, _fireDragonAnim, _dragon, _chickenToucher,
         _dragonToucher, _target, _animatedFeather, _featherDragger, stageStartSFX,
         dragonAngryWakeSFX, chickenRunSFX, featherTickleSFX, dragonHappyWakeSFX)

  bool _chickenAwake = false;

  void Prepare() override {
    _knightAnim->PlayAnimation("KnightIdle");
    _dragonAnim->PlayAnimation("DragonSleepingIdle");
    _chickenAnim->PlayAnimation("ChickenSleeping");
  }

  void Setup() override {
    Play(stageStartSFX);
    RefuseWhenDroppedInVain(*this, _featherDragger);
    On(_dragonToucher->onClick, [this] { WakeAngry(); });
    On(_chickenToucher->onClick, [this] { WakeChicken(); });
    OnEnter(_dragon, kFeather, [this](Ref<Collider> feather) { Tickle(feather); });
  }

  void WakeAngry() {
    Play(dragonAngryWakeSFX);
    ReplaceWith(_dragonAnim, _fireDragonAnim);
    _fireDragonAnim->PlayAnimation("DragonFires");
    _knightAnim->PlayAnimation("KnightBurns");
    Mistake(1, 0);
  }

  // The hen wakes once and runs off once: a second tap would start her run again from wherever
  // she is, and leave her gliding along in her idle pose.
  void WakeChicken() {
    if (_chickenAwake) {
      Refuse(_chickenToucher);
      return;
    }
    _chickenAwake = true;
    _chickenAnim->PlayAnimation("ChickenIdle");
    WaitAndDo(1, [this] {
      _featherDragger->Activate();
      Play(chickenRunSFX);
      _chickenAnim->PlayAnimation("ChickenRun");
      LocalMove(_chickenAnim, _target->LocalPosition(), 1);
    });
  }

  // The tickle decides the stage: nothing taken from here on may turn it into a mistake.
  void Tickle(const Ref<Collider>& feather) {
    DisableInputs();
    Play(featherTickleSFX);
    ReplaceWith(feather, _animatedFeather);
    WaitAndDo(1, [this] {
      Play(dragonHappyWakeSFX);
      _animatedFeather->Hide();
      ReplaceWith(_dragonAnim, _fireDragonAnim);
      _fireDragonAnim->PlayAnimation("DragonSneezes");
      _knightAnim->PlayAnimation("KnightHappy");
      Complete(1);
    });
  }
};

REGISTER_COMPONENT(Level87Stage2);

}  // namespace pondero
