#include <cmath>

#include "levels/kit/gags.h"

namespace pondero {

// The fan turns the sleepwalker round, and the pump makes the bed on that side fit to land on.
class Level20Stage1 : public Stage {
  static constexpr auto kMan = "Player";

  Ref<Character> man;
  Ref<TriggerEmitter> cliffEnd, jumpToBed, fanTrigger, bedTrigger;
  Ref<Dragger> fanDragger;
  Ref<Toucher> sleeperToucher;
  Ref<Snapper> pumpSnapper;
  Ref<Object> diePoint, cliffMidPoint, manOnBedRef, dream;
  Ref<Sprite> sleepSign;
  Picture bedPumpedSprite;
  float walkSpeed = 0.5f;
  Sound snoringSFX, slideDownFastSFX, fallCrashCartoonSFX, inflateAirSFX, windGustFastSFX,
      boingLongSFX, yawnMaleSFX;
  FIELDS(Stage, man, cliffEnd, jumpToBed, fanTrigger, bedTrigger, fanDragger, sleeperToucher,
         pumpSnapper, diePoint, cliffMidPoint, manOnBedRef, dream, sleepSign, bedPumpedSprite,
         walkSpeed, snoringSFX, slideDownFastSFX, fallCrashCartoonSFX, inflateAirSFX,
         windGustFastSFX, boingLongSFX, yawnMaleSFX)

  Vec3 _fanStartScale;
  bool _isBedPumped = false, _isFanFlipped = false, _isManFalling = false;
  SoundHandle _snoring;

  void Prepare() override { man->PlayAnimation("ManIdle"); }

  void Setup() override {
    _snoring = Play(snoringSFX);
    // As drawn, blowing to the right, whichever way it faced when this attempt began.
    _fanStartScale = fanDragger->Scale();
    _fanStartScale.x = std::abs(_fanStartScale.x);
    // It stands on the cliff's side, blowing back the way he came.
    FaceFan();
    On(fanDragger->onDrag, [this] { FaceFan(); });
    On(fanDragger->onPositionReset, [this] { FaceFan(); });
    On(pumpSnapper->onSnapped, [this] { PumpBed(); });
    OnEnter(cliffEnd, kMan, [this] { Fall(); });
    OnEnter(fanTrigger, kMan, [this] {
      if (_isFanFlipped && !_isManFalling) TurnRound();
    });
    OnEnter(jumpToBed, kMan, [this] { OnJumpToBed(); });
    OnEnter(bedTrigger, kMan, [this] {
      if (_isBedPumped && !_isManFalling) LandSoftly();
    });
    // Tapped, he only yawns in his sleep and walks on: nothing so gentle wakes him.
    StirWhenPressed(
        *this, sleeperToucher, yawnMaleSFX, [this] { return ShakeRotation(man, 0.4f, 4); },
        [this] { return !_isManFalling; });
    WalkTo(cliffEnd);
  }

  void OnDeactivate() override { _snoring.Stop(); }

  void WalkTo(const Ref<Object>& place) {
    KillTweens(man);
    LocalMove(man, place->Position(), walkSpeed).SetSpeedBased();
  }

  // On the cliff's side of the middle the fan blows back, towards where he comes from.
  void FaceFan() { FlipFan(fanDragger->Position().x >= cliffMidPoint->Position().x); }

  void FlipFan(bool flipped) {
    _isFanFlipped = flipped;
    fanDragger->SetScale(_fanStartScale.WithX(flipped ? -_fanStartScale.x : _fanStartScale.x));
  }

  void PumpBed() {
    Play(inflateAirSFX);
    _isBedPumped = true;
    bedTrigger->Get<Sprite>()->image = bedPumpedSprite;
  }

  void TurnRound() {
    Play(windGustFastSFX);
    fanTrigger->Deactivate();
    man->SetScale(man->Scale().WithX(-man->Scale().x));
    sleepSign->flipX = true;
    WalkTo(jumpToBed);
  }

  void Fall() {
    Play(slideDownFastSFX);
    _isManFalling = true;
    jumpToBed->Deactivate();
    KillTweens(man);
    LocalMove(man, diePoint->Position(), 1).OnComplete([this] {
      Crash();
      LocalMoveY(man, diePoint->Position().y - 0.3f, 0.5f);
    });
    Mistake(1, 1);
  }

  void OnJumpToBed() {
    constexpr float kSeconds = 0.5f;
    jumpToBed->Deactivate();
    KillTweens(man);
    LocalMove(man, manOnBedRef->Position(), kSeconds).OnComplete([this] {
      if (!_isBedPumped) Crash();
    });
    if (!_isBedPumped) Mistake(1, kSeconds);
  }

  void Crash() {
    _snoring.Stop();
    sleepSign->Hide();
    Play(fallCrashCartoonSFX);
    man->PlayAnimation("ManHitsGround");
  }

  void LandSoftly() {
    Play(boingLongSFX);
    man->PlayAnimation("ManHitsGroundSuccess");
    dream->Hide();  // he is where he dreamt of being
    // Curled up a little smaller, he lies on the bed clear of the cliff and of the card's edge.
    man->SetScale(man->Scale() * 0.85f);
    sleepSign->SetPosition(man->Position() + Vec3(0.35f, 0.9f, 0));  // over the head that lies down
    Complete();
  }
};

REGISTER_COMPONENT(Level20Stage1);

}  // namespace pondero
