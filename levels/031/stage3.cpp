/*
 * Matches dragged banknotes to targets and wins once pool, beggar and food are all paid for. Setup
 * gives each target its own handler: the three good ones raise a flag each, while the cat, the
 * dog, the thief and the giver lead to a mistake. Dressing the beggar has to come before feeding,
 * since that is what brings the bowl down to the ground. CheckWin reads the three flags, and the
 * pool and the food may be finished in either order.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Three banknotes must help four in need: the beggar's hat is a bowl, and it feeds both animals.
class Level31Stage3 : public Stage {
  static constexpr auto kMoney = "CustomTag1";
  static constexpr Vec3 kTurnedRound{0, 180, 0};
  // Indexes into _menAnim, so that list must hold the characters in this order. The last two are
  // one man, before and after he is dressed.
  enum Man { kThief, kGiver, kBeggar, kGentleman };

  List<Ref<Character>> _menAnim;
  Ref<Character> _dogAnim, _catAnim;
  Ref<TriggerEmitter> _pool, _bowlOnGround, _dog, _cat, _blackMan, _blueMan, _poorMan;
  Ref<Toucher> _tap;
  Ref<Object> _water, _dogMoney, _catStanding, _eatingCat, _eatingDog, _foodInBowl, _animatedBowl,
      _bowlOnHead, _runTarget, _thirstyBirds;
  List<Ref<Object>> _birdsFlying, _birdsDrinking;
  List<Ref<Dragger>> _banknotes;
  Sound dogBarkPuppyHappySFX, angryCatSFX, purchaseCashRegisterSFX, birdChirpSFX,
      splashSloshThrowWaterSFX, turnCreakValveSFX;
  FIELDS(Stage, _menAnim, _dogAnim, _catAnim, _pool, _bowlOnGround, _dog, _cat, _blackMan, _blueMan,
         _poorMan, _tap, _water, _dogMoney, _catStanding, _eatingCat, _eatingDog, _foodInBowl,
         _animatedBowl, _bowlOnHead, _runTarget, _thirstyBirds, _birdsFlying, _birdsDrinking,
         _banknotes, dogBarkPuppyHappySFX, angryCatSFX, purchaseCashRegisterSFX, birdChirpSFX,
         splashSloshThrowWaterSFX, turnCreakValveSFX)
  bool _poolDone = false, _foodDone = false, _manDone = false;

  void Prepare() override {
    _menAnim[kThief]->PlayAnimation("Man2Idle");
    _menAnim[kGiver]->PlayAnimation("Man3Idle");
    _menAnim[kBeggar]->PlayAnimation("Man6Idle");
    _dogAnim->PlayAnimation("Dog3Angry");
  }

  void Setup() override {
    for (auto banknote : _banknotes) RefuseWhenDroppedInVain(*this, banknote);
    OnDraggedInto(_pool, kMoney, [this](auto money) { FillPool(money); });
    OnDraggedInto(_poorMan, kMoney, [this](auto money) { DressBeggar(money); });
    OnDraggedInto(_bowlOnGround, kMoney, [this](auto money) { FillBowl(money); });
    // The water is cut off: the tap only creaks round, and the pool waits for its bill to be paid.
    StirWhenPressed(
        *this, _tap, turnCreakValveSFX, [this] { return PunchRotation(_tap, 15, 0.4f, 4); },
        [this] { return !_poolDone; });

    OnDraggedInto(_cat, kMoney, [this](auto money) {
      Play(angryCatSFX);
      money->Hide();
      ReplaceWith(_cat, _catStanding);
      RunOff(_catStanding, 2, 2);
    });
    OnDraggedInto(_dog, kMoney, [this](auto money) {
      Play(dogBarkPuppyHappySFX);
      ReplaceWith(money, _dogMoney);
      _dogAnim->PlayAnimation("Dog3Walk");
      LocalRotate(_dog, kTurnedRound, 0.1f);
      RunOff(_dog, 2, 2);
    });
    OnDraggedInto(_blackMan, kMoney, [this](auto money) {
      // The mistake is reported only when the turn ends, 0.1 seconds later, so input goes off now
      // to keep another banknote from being spent in between.
      DisableInputs();
      money->Hide();
      LocalRotate(_blackMan, kTurnedRound, 0.1f).OnComplete([this] {
        _menAnim[kThief]->PlayAnimation("Man2Run");
        RunOff(_blackMan, 1, 1);
      });
    });
    OnDraggedInto(_blueMan, kMoney, [this] {
      _menAnim[kGiver]->PlayAnimation("Man3Rick");
      Mistake(1, 1);
    });
  }

  void FillPool(Ref<Object> money) {
    Play(birdChirpSFX);
    Play(splashSloshThrowWaterSFX);
    _pool->Deactivate();
    // Raised at once, though the birds settle only two seconds later. If the food is paid for last
    // and within that gap, FillBowl wins straight away, and the delayed CheckWin then stops at
    // IsPlaying.
    _poolDone = true;
    ReplaceWith(money, _water);
    _thirstyBirds->Hide();
    for (auto bird : _birdsFlying) bird->Show();
    WaitAndDo(2, [this] {
      // The birds are paired by index, so there must be at least as many flying as drinking.
      for (int i = 0; i < _birdsDrinking.Count(); ++i)
        ReplaceWith(_birdsFlying[i], _birdsDrinking[i]);
      CheckWin();
    });
  }

  void DressBeggar(Ref<Object> money) {
    Play(purchaseCashRegisterSFX);
    money->Hide();
    // No CheckWin is needed here: the bowl lands a second after this, so the food is still to be
    // paid for, and FillBowl or FillPool will make the check.
    _manDone = true;
    ReplaceWith(_bowlOnHead, _animatedBowl);
    ReplaceWith(_menAnim[kBeggar], _menAnim[kGentleman]);
    _menAnim[kGentleman]->PlayAnimation("Man7Suit");
    WaitAndDo(1, [this] { ReplaceWith(_animatedBowl, _bowlOnGround); });
  }

  void FillBowl(Ref<Object> money) {
    Play(dogBarkPuppyHappySFX);
    Play(angryCatSFX);
    _bowlOnGround->Deactivate();
    ReplaceWith(money, _foodInBowl);
    _foodDone = true;
    ReplaceWith(_cat, _eatingCat);
    _catAnim->PlayAnimation("CatEats");
    ReplaceWith(_dog, _eatingDog);
    CheckWin();
  }

  // Only x comes from _runTarget, so the runner keeps his height. The mistake follows after one
  // second, while a run of two seconds is still under way.
  void RunOff(Ref<Object> runner, float seconds, int mistakeNo) {
    LocalMoveX(runner, _runTarget->LocalPosition().x, seconds);
    Mistake(mistakeNo, 1);
  }

  void CheckWin() {
    if (!IsPlaying() || !_poolDone || !_manDone || !_foodDone) return;
    _menAnim[kGiver]->PlayAnimation("Man3Happy");
    Complete();
  }
};

REGISTER_COMPONENT(Level31Stage3);

}  // namespace pondero
