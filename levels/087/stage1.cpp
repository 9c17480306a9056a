#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The castle is locked, and a cannon stands ready. The spare key under the mat opens the gate;
// the cannon only knocks a hole in the king's tower.
class Level87Stage1 : public Stage {
  static constexpr auto kKey = "CustomTag1", kCannonBall = "CustomTag2";

  Ref<Character> _knightAnim;
  Ref<TriggerEmitter> _gate, _cannon;
  Ref<Toucher> _gateToucher, _cannonToucher;
  Ref<Object> _openGate, _cannonBall, _crack, _smoke, _target;
  Sound cannonShootSFX, doorOpenSFX, gateKnockSFX, cannonClankSFX;
  FIELDS(Stage, _knightAnim, _gate, _cannon, _gateToucher, _cannonToucher, _openGate, _cannonBall,
         _crack, _smoke, _target, cannonShootSFX, doorOpenSFX, gateKnockSFX, cannonClankSFX)

  void Prepare() override { _knightAnim->PlayAnimation("KnightIdle"); }

  void Setup() override {
    OnEnter(_gate, kKey, [this](Ref<Collider> key) { OpenGate(key); });
    OnEnter(_cannon, kCannonBall, [this](Ref<Collider> ball) { Fire(ball); });
    // Nobody is home to answer a knock, and an empty cannon only rings.
    StirWhenPressed(*this, _gateToucher, gateKnockSFX,
                    [this] { return ShakeRotation(_gateToucher, 0.3f, 3); });
    StirWhenPressed(*this, _cannonToucher, cannonClankSFX,
                    [this] { return PunchRotation(_cannonToucher, 6, 0.3f); });
  }

  void OpenGate(const Ref<Collider>& key) {
    key->Hide();
    Play(doorOpenSFX);
    _openGate->Show();
    _knightAnim->PlayAnimation("KnightHappy");
    Complete(1);
  }

  void Fire(const Ref<Collider>& ball) {
    ball->Hide();
    _cannon->Deactivate();
    WaitAndDo(0.5f, [this] {
      Play(cannonShootSFX);
      PunchPosition(_cannon, {-0.2f, 0, 0}, 0.25f, 8, 0.7f);
      PunchRotation(_cannon, 15, 0.25f, 8, 0.7f);
      _cannonBall->Show();
      LocalMove(_cannonBall, _target->LocalPosition(), 0.5f).OnComplete([this] {
        _crack->Show();
        _smoke->Show();
        _cannonBall->Hide();
      });
    });
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level87Stage1);

}  // namespace pondero
