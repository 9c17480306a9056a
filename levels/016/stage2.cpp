/*
 * Lets the cowboy leave by air once a bird has been enlarged. A large enough pinch turns pinching
 * off and dragging on and sets _canCarry, which the cowboy's trigger reads to choose between
 * CarryAcross and FailToLift. Tapping the tree, or the cowboy himself through the base class, is a
 * mistake.
 */
#include "game/level/tools/pincher.h"
#include "levels/016/bridge_stage.h"

namespace pondero {

// Forget the bridge: a bird can fly him over, once it has been pinched big enough.
class Level16Stage2 : public Level16BridgeStage {
  static constexpr auto kBird = "CustomTag1";
  static constexpr float kBigEnough = 0.5f;

  Ref<Character> _birdAnim, _birdAnimWeak, _birdAnimStrong;
  Ref<Pincher> _bird;
  Ref<Dragger> _birdDragger;
  Ref<TriggerEmitter> _manTrigger;
  Ref<Toucher> _treeToucher;
  Ref<Object> _tree, _target;
  Sound treeCreakCrackFellSFX, slideUpSFX, birdWingFlapFlutterFlySFX;
  FIELDS(Level16BridgeStage, _birdAnim, _birdAnimWeak, _birdAnimStrong, _bird, _birdDragger,
         _manTrigger, _treeToucher, _tree, _target, treeCreakCrackFellSFX, slideUpSFX,
         birdWingFlapFlutterFlySFX)

  bool _canCarry = false;

  void Prepare() override {
    Level16BridgeStage::Prepare();
    _birdAnim->PlayAnimation("BirdFlies");
  }

  void Setup() override {
    Level16BridgeStage::Setup();
    On(_bird->onPinch, [this](float size) {
      // A size of 0.3 returns here and leaves the bird open to more pinching; exactly 0.5 is
      // enough.
      if (size < kBigEnough) return;
      Play(slideUpSFX);
      _bird->Deactivate();
      _birdDragger->Activate();
      _canCarry = true;
    });
    OnEnter(_manTrigger, kBird, [this] { _canCarry ? CarryAcross() : FailToLift(); });
    On(_treeToucher->onClick, [this] { StartRoutine(FellTheTree()); });
  }

  // Either outcome swaps the pinched bird for another character, so this runs once, with the
  // strong or the weak one.
  void Grab(const Ref<Character>& bird) {
    ReplaceWith(_bird, bird);
    bird->PlayAnimation("BirdFlies");
  }

  void CarryAcross() {
    Play(birdWingFlapFlutterFlySFX);
    Play(maleHappyLaughMockSFX);
    _treeToucher->Get<Sprite>()->sortingLayer = "BeforeDefault";
    Grab(_birdAnimStrong);
    _cowboy->PlayAnimation("CowboyHappy");
    // The target's local position is used as the cowboy's own, so both must sit in the same parent
    // space for him to arrive where it stands.
    LocalMove(_cowboy, _target->LocalPosition(), 2);
    Complete(1);
  }

  void FailToLift() {
    Grab(_birdAnimWeak);
    Collapse();
    Mistake(1, 2);
  }

  // The falling tree is the mistake already: no second tap or other try may add one to it.
  Routine FellTheTree() {
    DisableInputs();
    Play(treeCreakCrackFellSFX);
    // The wait keeps the bridge whole until the tree has finished its half-second swing.
    co_await LocalRotate(_tree, -65, 0.5f);
    Collapse();
    Mistake(2, 2);
  }
};

REGISTER_COMPONENT(Level16Stage2);

}  // namespace pondero
