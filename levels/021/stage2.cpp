/*
 * Runs a stage where a sleeping man is cut free before a train comes. Bringing his sleep to the
 * bear sets _isBearSleeping, which decides whether the knife at the man leads to CutRope or
 * AngerBear. CutRope does not win by itself: it sets _isCut and moves the clock near its end, and
 * OnTimeUp sends the train and completes the stage. With the rope uncut, the same call is a
 * mistake.
 */
#include "levels/021/railway_stage.h"

namespace pondero {

// Sleep can be passed on: with the man's snores, the bear no longer guards the rope.
class Level21Stage2 : public Level21RailwayStage {
  static constexpr auto kKnife = "CustomTag1", kSleep = "CustomTag2";

  Ref<Character> _manAnim, _bearAnim;
  Ref<TriggerEmitter> _manTrigger, _bearTrigger;
  Ref<Object> _animatedKnife, _train, _rope, _manTarget, _manTarget2, _bearTarget, _trainTarget2;
  Ref<Sprite> _zzzSprite;
  Ref<Dragger> _zzzDragger;
  Ref<Toucher> _manToucher;
  Sound snoringSFX, maleReliefSighSFX, knifeCutSFX;
  FIELDS(Level21RailwayStage, _manAnim, _bearAnim, _manTrigger, _bearTrigger, _animatedKnife,
         _train, _rope, _manTarget, _manTarget2, _bearTarget, _trainTarget2, _zzzSprite,
         _zzzDragger, _manToucher, snoringSFX, maleReliefSighSFX, knifeCutSFX)

  bool _isCut = false, _isBearSleeping = false;
  SoundHandle _snoring;

  void Prepare() override {
    _targetTime = 12;
    _manAnim->PlayAnimation("ManSleeps");
    _bearAnim->PlayAnimation("BearIdle");
  }

  void Setup() override {
    // The handle is kept so that OnDeactivate can stop the sound.
    _snoring = Play(snoringSFX);
    On(_zzzDragger->onDragStarted, [this] { CarrySleep(true); });
    On(_zzzDragger->onDragEnded, [this] { CarrySleep(false); });
    OnEnter(_bearTrigger, kSleep, [this] { LullBear(); });
    // So sound a sleeper only grumbles and sleeps on; once the bear has his sleep, he whimpers.
    On(_manToucher->onPress, [this] {
      if (!_isCut) Wriggle(_manAnim, _isBearSleeping ? maleWorriedScaredSFX : angryMaleQuiteSFX);
    });
    OnEnter(_manTrigger, kKnife, [this](Ref<Collider> knife) {
      if (!IsPlaying()) return;
      knife->Hide();
      _isBearSleeping ? CutRope() : AngerBear();
    });
    RefuseDropsInVain();
  }

  void OnDeactivate() override { _snoring.Stop(); }

  void CarrySleep(bool carried) {
    // Two sprites stand for one thing: the resting one shows while the dragged one is off, and the
    // other way round.
    _zzzSprite->SetEnabled(!carried);
    _zzzDragger->Get<Sprite>()->SetEnabled(carried);
  }

  void LullBear() {
    _zzzDragger->Hide();
    _zzzSprite->Hide();
    _bearAnim->PlayAnimation("BearSleeps");
    _manAnim->PlayAnimation("ManScared");
    _isBearSleeping = true;
    Play(maleReliefSighSFX);
  }

  void CutRope() {
    Play(knifeCutSFX);
    _rope->Hide();
    _isCut = true;
    _manAnim->PlayAnimation("ManRelieved");
    LocalMove(_manTrigger, _manTarget->Position(), 1);
    // Leaves two seconds whenever the rope is cut: at 5 of 12 it skips ahead to 10, at 11.5 it
    // goes back to 10, so his one-second move ends before the train sets off.
    _timer = _targetTime - 2;
  }

  void AngerBear() {
    Play(cartoonBearAngryMaleSFX);
    _animatedKnife->Show();
    _manTrigger->Deactivate();
    _bearAnim->PlayAnimation("BearAttacks");
    MoveTo(_bearTrigger, _bearTarget, 1);
    Mistake(1, 1);
  }

  void OnTimeUp() override {
    Play(trainHornSFX);
    if (_isCut) {
      MoveTo(_train, _trainTarget, 0.5f);
      return Complete(1);
    }
    MoveTo(_train, _trainTarget2, 0.5f).OnComplete([this] {
      _manTrigger->Deactivate();
      Spin(_manTrigger, 2);
      MoveTo(_manTrigger, _manTarget2, 2);
    });
    Mistake(2, 1.5f);
  }
};

REGISTER_COMPONENT(Level21Stage2);

}  // namespace pondero
