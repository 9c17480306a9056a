/*
 * Plays a bridge repair that needs two blobs of glue. The sun dragged onto the slime swaps it for
 * its melted form, and each blob brought to the bridge goes through Glue, which sets the flag for
 * its side. The call that finds both flags set starts Cross, which wins the stage. The sun or the
 * stone brought to the bridge goes through Overload and breaks it.
 */
#include "levels/016/bridge_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The sun melts the slime into glue, one blob for each wobbling post.
class Level16Stage1 : public Level16BridgeStage {
  static constexpr auto kSun = "CustomTag1", kStone = "CustomTag2", kLeftSlime = "CustomTag3",
                        kRightSlime = "CustomTag4";

  Ref<Object> _fix1, _fix2, _meltedSlime, _slime2;
  Ref<TriggerEmitter> _bridgeTrigger, _slime;
  OptionalRef<TweenAnimation> _pole1, _pole2;
  Ref<Dragger> _sunDragger, _stoneDragger;
  Ref<Toucher> _slimeToucher;
  Sound slimyStickyMeltSFX, smearStickySFX, bonkSFX;
  FIELDS(Level16BridgeStage, _fix1, _fix2, _meltedSlime, _slime2, _bridgeTrigger, _slime, _pole1,
         _pole2, _sunDragger, _stoneDragger, _slimeToucher, slimyStickyMeltSFX, smearStickySFX,
         bonkSFX)

  bool _left = false, _right = false;

  void Setup() override {
    Level16BridgeStage::Setup();
    OnDraggedInto(_slime, kSun, [this] {
      Play(slimyStickyMeltSFX);
      _sunDragger->Hide();
      ReplaceWith(_slime, _slime2);
      _meltedSlime->Show();
    });
    // Set hard, the block only wobbles when it is taken: it will not come off the ground.
    StirWhenPressed(
        *this, _slimeToucher, bonkSFX,
        [this] { return PunchScale(_slime, Vec3{0.12f, -0.12f, 0}, 0.5f); },
        [this] { return IsPlaying(); });
    OnDraggedInto(_bridgeTrigger, kSun, [this] { Overload(1, 2); });
    // Same ending as the sun, but with its own mistake number and half the delay: 2 after 1, where
    // the sun gives 1 after 2.
    OnDraggedInto(_bridgeTrigger, kStone, [this] { Overload(2, 1); });
    // The numbers cross over: the left slime shows _fix1 and stills _pole2, the right one shows
    // _fix2 and stills _pole1.
    OnEnter(_bridgeTrigger, kLeftSlime, [this](auto slime) { Glue(slime, _fix1, _pole2, _left); });
    OnEnter(_bridgeTrigger, kRightSlime,
            [this](auto slime) { Glue(slime, _fix2, _pole1, _right); });
  }

  void Overload(int mistakeNo, float delay) {
    Collapse();
    _cowboy->PlayAnimation("CowboyFall");
    Mistake(mistakeNo, delay);
  }

  // isFixed refers to the caller's _left or _right, so the test at the end already sees the side
  // just glued, and either order of the two works.
  void Glue(const Ref<Object>& slime, const Ref<Object>& smear, const Ref<TweenAnimation>& wobble,
            bool& isFixed) {
    Play(smearStickySFX);
    ReplaceWith(slime, smear);
    // The poles are optional fields: without a tween to stop, the side still counts as fixed.
    if (wobble) wobble->Kill();
    isFixed = true;
    if (_left && _right) StartRoutine(Cross());
  }

  // Nothing may break the bridge under him now that it holds.
  Routine Cross() {
    DisableInputs();
    Play(maleHappyLaughMockSFX);
    _cowboy->PlayAnimation("CowboyWalk");
    co_await LocalMoveX(_cowboy, -1.6f, 2);
    _cowboy->PlayAnimation("CowboyHappy");
    Complete();
  }
};

REGISTER_COMPONENT(Level16Stage1);

}  // namespace pondero
