#include "levels/009/flying_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bird can carry him once it has trained with each weight, from the lightest up.
class Level9Stage2 : public Level9FlyingStage {
  static constexpr std::array kWeights{"CustomTag1", "CustomTag2", "CustomTag3"};
  static constexpr std::array kIdleAfter{"BirdIdle2", "BirdIdle3", "BirdIdle4"};
  static constexpr auto kDoughnut = "CustomTag5", kSpring = "CustomTag6";

  Ref<TriggerEmitter> _bird, _boy;
  Ref<Toucher> _boyToucher;
  List<Ref<Dragger>> _weightsOnGround;
  Ref<Dragger> doughnutDragger;
  List<Ref<Object>> _weights;
  Ref<Object> _flyTarget, _flyTarget2, _fallTarget, _throwTarget;
  Ref<Character> _birdAnim, _birdAnim2, _boyAnim, _boyAnim2;
  Sound malePanicYellSFX, popSFX, swishSFX, slideDownCartoonFallSFX, huhMaleSurprisedSFX;
  FIELDS(Level9FlyingStage, _bird, _boy, _boyToucher, _weightsOnGround, doughnutDragger, _weights,
         _flyTarget, _flyTarget2, _fallTarget, _throwTarget, _birdAnim, _birdAnim2, _boyAnim,
         _boyAnim2, malePanicYellSFX, popSFX, swishSFX, slideDownCartoonFallSFX,
         huhMaleSurprisedSFX)

  int _liftedCount = 0;
  // Busy with a weight, the bird carries no one: let go on him then, it waits there and carries
  // him once its lift is over.
  bool _isLifting = false;

  void Prepare() override {
    _birdAnim->PlayAnimation("BirdIdle");
    _boyAnim->PlayAnimation("ManIdle");
  }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _springDragger);
    for (const auto& thing : _weightsOnGround) RefuseWhenDroppedInVain(*this, thing);
    RefuseWhenDroppedInVain(*this, doughnutDragger);
    RefuseWhenDroppedInVain(*this, _bird->Get<Dragger>());
    for (int i = 0; i < _weights.Count(); ++i)
      OnDraggedInto(_bird, kWeights.at(i), [this, i] { TakeWeight(i); });
    OnDraggedInto(_bird, kDoughnut, [this](auto doughnut) {
      doughnut->Hide();
      _boyAnim->PlayAnimation("ManSad");
      Faint(4);
    });
    TakeWhenReady(
        *this, _boy, _bird->Get<Dragger>(), [this] { return !_isLifting; }, [this] { Carry(); });
    OnDraggedInto(_boy, kSpring, [this] { FailJump(_boy, _boyAnim2, 5); });
    // Tapped, he only looks up: he cannot fly by himself.
    StirWhenPressed(
        *this, _boyToucher, huhMaleSurprisedSFX,
        [this] { return Shake(_boyAnim, 0.3f, {0.04f, 0}, {.vibrato = 20}); },
        [this] { return _boy->IsActive(); });
  }

  void TakeWeight(int index) {
    Play(popSFX);
    _bird->Deactivate();
    ReplaceWith(_weightsOnGround[index], _weights[index]);
    StartRoutine(index == _liftedCount ? Train(index) : Collapse(index));
  }

  Routine Train(int index) {
    ++_liftedCount;
    _isLifting = true;
    _birdAnim->PlayAnimation(index == 1 ? "BirdWeightLifting2" : "BirdWeightLifting");
    co_await Delay(2);
    _isLifting = false;
    Play(swishSFX);
    _birdAnim->PlayAnimation(kIdleAfter.at(index));
    _bird->Activate();
    co_await LocalMoveX(_weights[index], _throwTarget->LocalPosition().x, 0.5f);
    _weights[index]->Hide();
  }

  // The weight that comes too soon floors him: nothing else may be tried as he falls.
  Routine Collapse(int index) {
    DisableInputs();
    _bird->Get<Dragger>()->Deactivate();
    _birdAnim->PlayAnimation("BirdWeightLifting");
    co_await Delay(1);
    KillTweens(_weights[index]);
    LocalMoveY(_weights[index], 0.45f, 0.5f).SetEase(Ease::OutBounce);
    Faint(index);
  }

  void Faint(int mistakeNo) {
    Play(slideDownCartoonFallSFX);
    _bird->Get<Dragger>()->Deactivate();
    Mistake(mistakeNo, _birdAnim->PlayAnimationAndGetLength("BirdFaints"));
  }

  void Carry() {
    _boy->Deactivate();
    ReplaceWith(_bird, _birdAnim2);
    _birdAnim2->PlayAnimation("BirdFlies");
    _boyAnim->PlayAnimation("ManFlies2");
    if (_liftedCount < _weights.Count()) {
      StartRoutine(Drop());
      return;
    }
    Play(maleWohooCheerSFX);
    LocalMoveY(_boyAnim, _flyTarget->LocalPosition().y, 2);
    Complete(1);
  }

  Routine Drop() {
    DisableInputs();
    co_await LocalMoveY(_boyAnim, _flyTarget2->LocalPosition().y, 1);
    Play(malePanicYellSFX);
    _boyAnim->PlayAnimation("ManSad");
    Mistake(3, 1);
    co_await LocalRotate(_boyAnim, -50, 0.5f);
    LocalMove(_boyAnim, _fallTarget->LocalPosition(), 0.5f);
  }
};

REGISTER_COMPONENT(Level9Stage2);

}  // namespace pondero
