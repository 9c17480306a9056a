#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Zurur wants the apple, but the fan between them blows it back. A wrench thrown into the fan flies
// out at him; on the bolt of the fan's switch box it opens the box, and the lever inside stops the
// fan. Only the wind keeps the apple from him: whenever it reaches him, he eats it.
class Level104Stage2 : public Stage {
  static constexpr auto ZURUR_IDLE = "ZururIdle", ZURUR_FALL = "ZururFall",
                        ZURUR_HAPPY = "ZururHappy", ZURUR_EATING_APPLE = "ZururEatingApple";
  static constexpr float kWrenchFlightSeconds = 0.5f, kValveSeconds = 1;

  Ref<Character> _zurur;
  Ref<TriggerEmitter> _fan;
  Ref<Object> _fan2;
  Ref<TriggerEmitter> _box;
  Ref<Toucher> _box2;
  Ref<Object> _animatedWrench, _animatedWrench2, _on, _off;
  Ref<TriggerEmitter> _zururTrigger;
  Ref<Dragger> _apple;
  Sound fanLoopSFX, slideWhistleSFX, bonkSFX, valveSFX, leverSFX, chompSFX;
  FIELDS(Stage, _zurur, _fan, _fan2, _box, _box2, _animatedWrench, _animatedWrench2, _on, _off,
         _zururTrigger, _apple, fanLoopSFX, slideWhistleSFX, bonkSFX, valveSFX, leverSFX, chompSFX)

  SoundHandle _fanLoopSound;

  void Prepare() override { _zurur->PlayAnimation(ZURUR_IDLE); }

  void Setup() override {
    _fanLoopSound = Audio::PlayLooping(fanLoopSFX);
    OnEnter(_fan, Tags::CUSTOM_TAG_1, [this](Ref<Collider> wrench) { ThrowIntoFan(wrench); });
    OnEnter(_box, Tags::CUSTOM_TAG_1, [this](Ref<Collider> wrench) { TurnValve(wrench); });
    On(_box2->onClick, [this] { PullLever(); });
    OnEnter(_zururTrigger, Tags::CUSTOM_TAG_3, [this](Ref<Collider> apple) { EatApple(apple); });
    // Zurur, the fan and the shut box only wag at a finger.
    for (const auto& thing : {_zurur->GetObject(), _fan->GetObject(), _box->GetObject()})
      if (const auto toucher = thing->Get<Toucher>())
        On(toucher->onPress, [thing] { Refuse(thing); });
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>())
      RefuseWhenDroppedInVain(*this, dragger);
    // The wind that blows the apple back ends its drag, and takes nothing: the apple wags.
    On(_apple->Get<Snapper>()->onSnapped, [this](auto) { Refuse(_apple->GetObject()); });
  }

  void ThrowIntoFan(const Ref<Collider>& wrench) {
    ReplaceWith(wrench->GetObject(), _animatedWrench);
    Play(slideWhistleSFX);
    WaitAndDo(kWrenchFlightSeconds, [this] {
      Play(bonkSFX);
      _zurur->PlayAnimation(ZURUR_FALL);
      Mistake(1, 1);
    });
  }

  void TurnValve(const Ref<Collider>& wrench) {
    Play(valveSFX);
    ReplaceWith(wrench->GetObject(), _animatedWrench2);
    WaitAndDo(kValveSeconds, [this] { ReplaceWith(_box->GetObject(), _box2->GetObject()); });
  }

  void PullLever() {
    _box2->Deactivate();
    StopFanLoopSound();
    Play(leverSFX);
    ReplaceWith(_on, _off);
    ReplaceWith(_fan->GetObject(), _fan2);
    // The apple that the wind held back drops onto its stool as the wind dies.
    if (!_apple->IsDragging() &&
        Distance(_apple->LocalPosition(), _apple->InitialPosition()) > 0.01f)
      _apple->ResetPosition();
    _zurur->PlayAnimation(ZURUR_HAPPY);
  }

  void EatApple(const Ref<Collider>& apple) {
    apple->GetObject()->Hide();
    Play(chompSFX);
    _zurur->PlayAnimation(ZURUR_EATING_APPLE);
    Complete(1);
  }

  void StopFanLoopSound() {
    if (_fanLoopSound.IsPlaying()) _fanLoopSound.Stop();
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    StopFanLoopSound();
  }
};

REGISTER_COMPONENT(Level104Stage2);

}  // namespace pondero
