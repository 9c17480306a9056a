#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Tessa's kick hits the man in the way, and the keeper saves one over his head. Tapped, the man
// kneels to tie his lace: a bottle laid on his back then bounces onto the keeper when he stands.
class Level83Stage1 : public Stage {
  static constexpr auto TESSA_IDLE = "TessaIdle", TESSA_KICKS = "TessaKicks";
  static constexpr auto TESSA_HAPPY = "TessaHappy", MAN_IDLE = "ManIdle";
  static constexpr auto MAN_KNEEL = "ManKneelsDown", MAN_KNEEL_IDLE = "ManKneelsDownIdle";
  static constexpr auto MAN_SAD = "ManSad", MAN2_IDLE = "Man2Idle", MAN2_FALL = "Man2Fall";
  static constexpr auto MAN2_GOAL_KEEPING = "Man2GoalKeeping";
  static constexpr auto kBottle = "CustomTag1";

  Ref<Character> _tessa, _man, _man2;
  Ref<Object> _ball, _bottleOnMan, _bottleJumpPos;
  List<Ref<Object>> _ballPositions, _manLeftShoes;
  Ref<TriggerEmitter> _manTriggerEmitter;
  Ref<Dragger> _bottle;
  Sound ballKickSFX, ballHitPlayerSFX, shoelaceUntiedSFX, bottleBounceSFX, bottleHitGoalkeeperSFX;
  Sound goalSFX;
  FIELDS(Stage, _tessa, _man, _man2, _ball, _bottleOnMan, _bottleJumpPos, _ballPositions,
         _manLeftShoes, _manTriggerEmitter, _bottle, ballKickSFX, ballHitPlayerSFX,
         shoelaceUntiedSFX, bottleBounceSFX, bottleHitGoalkeeperSFX, goalSFX)

  Ref<Toucher> _tessaToucher, _manToucher;
  int _ballPositionIndex = 0;
  bool _keeperIsDown = false, _bottleIsOnMan = false, _isGoal = false;

  void Prepare() override {
    _tessa->PlayAnimation(TESSA_IDLE);
    _man->PlayAnimation(MAN_IDLE);
    _man2->PlayAnimation(MAN2_IDLE);
  }

  void Setup() override {
    _tessaToucher = _tessa->GetObject()->Get<Toucher>();
    On(_tessaToucher->onPress, [this] { StartRoutine(TessaKicks()); });
    _manToucher = _man->GetObject()->Get<Toucher>();
    On(_manToucher->onPress, [this] { StartRoutine(MakeManDown()); });
    // On the man standing up, or anywhere else that does not keep it, the bottle wags on its way
    // home.
    RefuseWhenDroppedInVain(*this, _bottle);
    On(_manTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> c) {
      if (!c->HasTag(kBottle)) return;
      _manTriggerEmitter->Deactivate();
      ReplaceWith(c->GetObject(), _bottleOnMan);
      _bottleIsOnMan = true;
    });
  }

  Routine MakeManDown() {
    _manToucher->Deactivate();
    _ballPositionIndex = 1;
    _manTriggerEmitter->Activate();
    Play(shoelaceUntiedSFX);
    ReplaceWith(_manLeftShoes[1], _manLeftShoes[0]);
    _man->PlayAnimation(MAN_KNEEL);
    co_await Delay(0.5f);
    _man->PlayAnimation(MAN_KNEEL_IDLE);
    co_await Delay(2);
    _ballPositionIndex = 0;
    _manTriggerEmitter->Deactivate();
    ReplaceWith(_manLeftShoes[0], _manLeftShoes[1]);
    if (!_isGoal) _man->PlayAnimation(MAN_IDLE);
    _manToucher->Activate();
    if (!_bottleIsOnMan) co_return;
    _bottleIsOnMan = false;
    _bottleOnMan->SetParent(GetObject());
    Play(bottleBounceSFX);
    LocalJump(_bottleOnMan, _bottleJumpPos->LocalPosition(), 1, 1, 0.5f);
    LocalRotate(_bottleOnMan, Vec3(0, 0, 180), 0.5f);
    co_await Delay(0.5f);
    Play(bottleHitGoalkeeperSFX);
    _man2->PlayAnimation(MAN2_FALL);
    _keeperIsDown = true;
    LocalJump(_bottleOnMan, _bottleOnMan->LocalPosition() + Vec3(3, 2, 0), 1, 1, 0.5f);
    LocalRotate(_bottleOnMan, Vec3(0, 0, 0), 0.5f);
    co_await Delay(0.5f);
    _bottleOnMan->Hide();
  }

  Routine TessaKicks() {
    _tessaToucher->Deactivate();
    _tessa->PlayAnimation(TESSA_KICKS);
    co_await Delay(0.15f);
    Play(ballKickSFX);
    if (_ballPositionIndex == 0) {
      Mistake(0, 1);
      // The targets' parents stand at the origin, so their places serve as the ball's own.
      LocalJump(_ball, _ballPositions[0]->Position(), -0.2f, 1, 0.3f).OnComplete([this] {
        Play(ballHitPlayerSFX);
      });
      co_await Delay(0.5f);
      LocalMoveY(_ball, -2, 0.5f).SetRelative();
      co_return;
    }
    LocalJump(_ball, _ballPositions[1]->Position(), 0.5f, 1, 0.7f);
    if (_keeperIsDown) {
      Complete(1);
      _isGoal = true;
      // The bottle that felled him is still on its way off: it goes as it would have.
      if (_bottleOnMan->IsActiveSelf())
        WaitAndDo(TweenTimeLeft(_bottleOnMan), [this] { _bottleOnMan->Hide(); });
      co_await Delay(0.7f);
      Play(goalSFX);
      _man->PlayAnimation(MAN_SAD);
      _tessa->PlayAnimation(TESSA_HAPPY);
      co_return;
    }
    Mistake(0, 1.2f);
    co_await Delay(0.3f);
    _man2->PlayAnimation(MAN2_GOAL_KEEPING);
    co_await Delay(0.4f);
    LocalMoveBy(_ball, Vec3(-3, 3, 0), 0.5f);
  }
};

REGISTER_COMPONENT(Level83Stage1);

}  // namespace pondero
