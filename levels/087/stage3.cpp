#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The princess is in the house, and a hungry wolf guards its door. Roast the meat on a fire lit
// by the sword on the flint, and the wolf runs out to eat; then the knight walks in.
class Level87Stage3 : public Stage {
  static constexpr auto kSword = "CustomTag1", kMeat = "CustomTag2", kKnight = "CustomTag4",
                        kOther = "CustomTag5";

  Ref<Character> _knight, _knight2, _knight3, _knight4, _wolf, _wolf2, _princess;
  Ref<Object> _runTarget, _wolfEatTarget, _walkTarget, _wood, _builtFire;
  Ref<TriggerEmitter> _stone, _door, _cookingSetup, _openDoor;
  Ref<Dragger> _cookedMeat, _knightDragger;
  Ref<Toucher> _knightToucher;
  OptionalRef<Object> _princessAtWindow;
  List<Ref<Dragger>> _movables;
  Sound fireIgniteSFX, meatSizzleSFX, doorOpenSFX, dogBarkSFX, loveJingleSFX, wolfAttackSFX,
      knightScaredSFX, knightEnterDoorSFX;
  FIELDS(Stage, _knight, _knight2, _knight3, _knight4, _wolf, _wolf2, _princess, _runTarget,
         _wolfEatTarget, _walkTarget, _wood, _builtFire, _stone, _door, _cookingSetup, _openDoor,
         _cookedMeat, _knightDragger, _knightToucher, _princessAtWindow, _movables, fireIgniteSFX,
         meatSizzleSFX, doorOpenSFX, dogBarkSFX, loveJingleSFX, wolfAttackSFX, knightScaredSFX,
         knightEnterDoorSFX)

  Vec3 _pressedAt;

  void Prepare() override {
    _wolf->PlayAnimation("WolfRun");
    _knight->PlayAnimation("KnightIdle");
  }

  void Setup() override {
    for (const auto& thing : _movables) RefuseWhenDroppedInVain(*this, thing);
    On(_knightToucher->onPress, [this] { _pressedAt = _knight->Position(); });
    On(_knightToucher->onClick, [this] { WalkToTheDoor(); });
    OnEnter(_stone, kSword, [this] { LightFire(); });
    OnEnter(_cookingSetup, kMeat, [this](Ref<Collider> meat) { Cook(meat); });
    On(_door->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kKnight) || other->HasTag(kOther) || other->HasTag(kSword))
        ForceDoor(other);
    });
    On(_openDoor->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kKnight)) ThroughTheOpenDoor(other);
    });
  }

  // A tap sends him off on his own; the end of a drag that was let go over him is no tap. He
  // walks, so he is no longer dragged, and a second tap does not start him again. Whichever door
  // he meets decides the stage, so nothing may open or force it while he is on his way.
  void WalkToTheDoor() {
    if (Distance(_knight->Position().XY(), _pressedAt.XY()) > 0.1f) return;
    DisableInputs();
    _knightDragger->CancelDrag(false);
    _knightDragger->Deactivate();
    _knightToucher->Deactivate();
    _knight->PlayAnimation("KnightWalks");
    LocalMove(_knight, _walkTarget->LocalPosition(), 1);
  }

  void LightFire() {
    Play(fireIgniteSFX);
    _stone->Hide();
    _wood->Hide();
    _builtFire->Show();
  }

  void Cook(const Ref<Collider>& meat) {
    Play(meatSizzleSFX);
    ReplaceWith(meat, _cookedMeat);
    Play(doorOpenSFX);
    ReplaceWith(_door, _openDoor);
    Play(dogBarkSFX);
    _wolf->Show();
    _wolf->PlayAnimation("WolfRun");
    LocalMove(_wolf, _wolfEatTarget->LocalPosition(), 1).OnComplete([this] {
      _wolf->PlayAnimation("WolfEats");
    });
  }

  // Knocked at, or barged into, the closed door lets the wolf out at the knight.
  void ForceDoor(const Ref<Collider>& other) {
    other->Hide();
    Play(doorOpenSFX);
    ReplaceWith(_door, _openDoor);
    Play(wolfAttackSFX);
    Play(knightScaredSFX);
    const bool knightCameIn = other->HasTag(kKnight);
    const Ref<Character> runner = knightCameIn ? _knight3 : _knight;
    if (knightCameIn) {
      _knight3->Show();
    } else {
      _knight->SetLocalAngles({0, 180, 0});
    }
    runner->PlayAnimation("KnightRuns");
    LocalMove(runner, _runTarget->LocalPosition(), knightCameIn ? 5.0f : 3.0f);
    _wolf2->Show();
    _wolf2->PlayAnimation("WolfRun");
    LocalMove(_wolf2, _runTarget->LocalPosition(), 6);
    Mistake(1, 3);
  }

  void ThroughTheOpenDoor(const Ref<Collider>& other) {
    if (IsDragged(other)) {
      ReplaceWith(_knight, _knight4);
      _knight4->PlayAnimation("KnightWalks");
      LocalMove(_knight4, _walkTarget->LocalPosition(), 1);
      return;
    }
    other->Hide();
    Play(knightEnterDoorSFX);
    WaitAndDo(1, [this] {
      Play(loveJingleSFX);
      if (_princessAtWindow) _princessAtWindow->Hide();
      _knight2->Show();
      _princess->Show();
      _knight2->PlayAnimation("KnightHoldingPrincess");
      _princess->PlayAnimation("PrincessIdle");
    });
    Complete(2);
  }
};

REGISTER_COMPONENT(Level87Stage3);

}  // namespace pondero
