/*
 * Lets the man collect balloons until he holds as many as _balloonDraggers lists, then lifts him
 * and completes the stage. A balloon that enters the sun's trigger bursts for mistake 1, and the
 * spring gives mistake 2 through the shared FailJump. The one balloon count decides both when he
 * flies and when tapping him still gets a reaction.
 */
#include "levels/009/flying_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// It takes all three balloons, and the third is hiding behind the bush.
class Level9Stage1 : public Level9FlyingStage {
  static constexpr auto kRed = "CustomTag1", kPurple = "CustomTag2", kPink = "CustomTag3",
                        kSpring = "CustomTag4";

  Ref<TriggerEmitter> _boy, _sun;
  Ref<Toucher> _boyToucher;
  List<Ref<Dragger>> _balloonDraggers;
  Ref<Object> _redBl, _purpleBl, _pinkBl, _b1, _b2, _boyFlyPos;
  Ref<Character> _boyAnim, _boy2Anim;
  Sound boingLongSFX, popSFX, huhMaleSurprisedSFX;
  FIELDS(Level9FlyingStage, _boy, _sun, _boyToucher, _balloonDraggers, _redBl, _purpleBl, _pinkBl,
         _b1, _b2, _boyFlyPos, _boyAnim, _boy2Anim, boingLongSFX, popSFX, huhMaleSurprisedSFX)

  int _balloonCount = 0;

  void Prepare() override { _boyAnim->PlayAnimation("ManIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _springDragger);
    for (const auto& thing : _balloonDraggers) RefuseWhenDroppedInVain(*this, thing);
    ListenForBalloon(kRed, _redBl);
    ListenForBalloon(kPurple, _purpleBl);
    ListenForBalloon(kPink, _pinkBl);
    // Tapped, he only looks up: he cannot fly by himself.
    StirWhenPressed(
        *this, _boyToucher, huhMaleSurprisedSFX,
        [this] { return Shake(_boyAnim, 0.3f, {0.04f, 0}, {.vibrato = 20}); },
        [this] { return _balloonCount < _balloonDraggers.Count(); });
    OnDraggedInto(_boy, kSpring, [this] {
      Play(boingLongSFX);
      FailJump(_boy, _boy2Anim, 2);
    });
  }

  void ListenForBalloon(std::string_view tag, Ref<Object> held) {
    // The callback outlives this call, so it keeps its own copy of the held reference. It answers
    // to the balloon entering the trigger, whereas the spring below Setup's balloon listeners uses
    // OnDraggedInto.
    OnEnter(_boy, tag, [this, held](auto balloon) { Hold(balloon, held); });
    OnEnter(_sun, tag, [this](auto balloon) { Burst(balloon); });
  }

  void Hold(Ref<Object> balloon, const Ref<Object>& held) {
    Play(popSFX);
    _boyAnim->PlayAnimation("ManBalloon");
    ReplaceWith(balloon, held);
    // The count rises before the comparison: with three balloons listed, the first two return here
    // and the third goes on to the flight.
    if (++_balloonCount < _balloonDraggers.Count()) return;
    Play(maleWohooCheerSFX);
    ReplaceWith(_b1, _b2);
    _boyAnim->PlayAnimation("ManFlies");
    // Only the height is taken from _boyFlyPos, so he rises straight up within his parent's space.
    LocalMoveY(_boy, _boyFlyPos->LocalPosition().y, 2);
    Complete(1);
  }

  void Burst(Ref<Object> balloon) {
    balloon->Get<Dragger>()->Deactivate();
    // The balloon's first child is the whole one and its second takes over as it bursts.
    ReplaceWith(balloon->Child(0), balloon->Child(1));
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level9Stage1);

}  // namespace pondero
