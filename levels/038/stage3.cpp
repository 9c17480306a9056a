#include "levels/kit/gags.h"

namespace pondero {

// The money goes under the floor, under the carpet, under the sofa. A chair at the door buys time.
class Level38Stage3 : public Stage {
  static constexpr auto kSofa = "CustomTag1", kCarpet = "CustomTag2", kHammer = "CustomTag3";
  static constexpr auto kMoney = "CustomTag4", kChair = "CustomTag5";
  static constexpr Vec2 kTickOverShelf{-0.25f, 1};

  Ref<TriggerEmitter> _crack, _hole, _carpet, _door;
  Ref<Dragger> _carpetDragger, _sofaDragger, _chairDragger, _moneyDragger;
  Ref<Object> _animatedHammer, _openDoor, _closeDoor, _moneyInHole, _blockingChair;
  Ref<Object> _mafiaTarget, _chairTarget;
  Ref<Character> _man, _mafia1, _mafia2;
  Ref<Sprite> _timeLeft;
  float _targetTime = 15;
  Sound levelStartSFX, doorOpenSFX, mafiaAngrySFX, mafiaWorriedSFX, popSFX, stoneBreakHammerSFX;
  Sound slideDownCartoonFallSFX;
  FIELDS(Stage, _crack, _hole, _carpet, _door, _carpetDragger, _sofaDragger, _chairDragger,
         _moneyDragger, _animatedHammer, _openDoor, _closeDoor, _moneyInHole, _blockingChair,
         _mafiaTarget, _chairTarget, _man, _mafia1, _mafia2, _timeLeft, _targetTime, levelStartSFX,
         doorOpenSFX, mafiaAngrySFX, mafiaWorriedSFX, popSFX, stoneBreakHammerSFX,
         slideDownCartoonFallSFX)

  bool _canHit = false, _isHidden = false, _isBlocked = false, _sPlaced = false, _cPlaced = false;
  float _timer = 0;
  Vec3 _sofaStartPos, _carpetStartPos;

  void Prepare() override {
    _sofaStartPos = _sofaDragger->LocalPosition();
    _carpetStartPos = _carpet->LocalPosition();
  }

  void Setup() override {
    Play(levelStartSFX);
    On(_carpet->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kSofa) && !_cPlaced) _carpetDragger->Activate();
    });
    On(_crack->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag(kCarpet)) _canHit = true;
    });
    // Laid over the crack again, the rug covers it again.
    OnEnter(_crack, kCarpet, [this] { _canHit = false; });
    OnEnter(_crack, kHammer, [this](auto hammer) {
      // The rug still lies over the crack: the hammer wags.
      if (!_canHit) return void(Refuse(hammer));
      Play(stoneBreakHammerSFX);
      ReplaceWith(hammer, _animatedHammer);
      WaitAndDo(1, [this] { ReplaceWith(_crack, _hole); });
    });
    OnEnter(_hole, kMoney, [this](auto money) {
      Play(popSFX);
      ReplaceWith(money, _moneyInHole);
      _isHidden = true;
    });
    OnEnter(_hole, kCarpet, [this] {
      if (!_isHidden) return;
      PutBack(_carpetDragger, _carpetStartPos);
      _cPlaced = true;
    });
    OnEnter(_hole, kSofa, [this] {
      if (!_cPlaced) return;
      PutBack(_sofaDragger, _sofaStartPos);
      _sPlaced = true;
      MoveMafia();
    });
    for (auto thing : {_chairDragger, _moneyDragger}) RefuseWhenDroppedInVain(*this, thing);
    OnEnter(_door, kChair, [this](auto chair) {
      Play(popSFX);
      ReplaceWith(chair, _blockingChair);
      _isBlocked = true;
    });
  }

  void Update() override {
    // The clock starts with play, not while the last page still falls.
    if (!IsPlaying()) return;
    _timer += Time::Delta();
    // The bar stands still while the chair holds the door.
    if (!_isBlocked) _timeLeft->fill = std::max(0.f, 1 - _timer / _targetTime);
    if (_timer >= _targetTime && !_isBlocked) MoveMafia();
  }

  static void PutBack(const Ref<Dragger>& furniture, Vec3 place) {
    furniture->Deactivate();
    furniture->SetLocalPosition(place);
  }

  void MoveMafia() {
    if (!IsPlaying()) return;
    if (_isBlocked) {
      Play(slideDownCartoonFallSFX);
      LocalRotate(_blockingChair, Vec3{0, 180, -360}, 0.5f, Turn::Beyond360)
          .SetEase(Ease::Linear)
          .SetLoops(kForever);
      LocalMove(_blockingChair, _chairTarget->LocalPosition(), 1);
    }
    Play(doorOpenSFX);
    ReplaceWith(_closeDoor, _openDoor);
    _mafia1->PlayAnimation("Man3Walk");
    _mafia2->PlayAnimation("Man4Idle");
    const bool hidden = _isHidden && _sPlaced && _cPlaced;
    // Inside, they either find nothing to take or point at the money.
    LocalMove(_mafia1, _mafiaTarget->LocalPosition(), 1).OnComplete([this, hidden] {
      _mafia1->PlayAnimation(hidden ? "Man3Searches" : "Man3Idle");
      if (hidden) _mafia2->PlayAnimation("Man4Searches");
    });
    CheckWin(hidden);
  }

  void CheckWin(bool hidden) {
    if (hidden) {
      _man->PlayAnimation("Man2Relieved");
      // Over the bare shelf, which held what was used: the clock shows how much time was left.
      Complete(1, kTickOverShelf);
    } else {
      Play(mafiaAngrySFX);
      Play(mafiaWorriedSFX);
      Mistake(1, 1.5f);
    }
  }
};

REGISTER_COMPONENT(Level38Stage3);

}  // namespace pondero
