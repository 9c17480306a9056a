#include "engine/async/wait.h"
#include "levels/103/lightning.h"
#include "levels/kit/gags.h"

namespace pondero {

// The bully sweats into a little puddle by his feet. Both drops of his sweat make it a pool that
// he stands in, and only then does the storm cloud's lightning reach him through the water. Handed
// the hammer, he throws it at the woman.
class Level103Stage1 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_THROWS_ANIM_STATE = "ManThrows",
                        WOMAN_IDLE_ANIM_STATE = "WomanIdle",
                        WOMAN_FALLS_DOWN_ANIM_STATE = "WomanFallsDown",
                        WOMAN_HAPPY_ANIM_STATE = "WomanHappy",
                        SKELETON_IDLE_ANIM_STATE = "SkeletonIdle";
  static constexpr float kFallClear = 0.25f;
  // As far back on the grass as the two stand: the highest that a drop can lie, in front of them.
  static constexpr float kGroundBack = -2.2f;

  Sound girlScreamSFX, slideWhistleSFX, bonkSFX, splashSFX, lightningSFX, happyLaughSFX;
  Ref<Character> _manAnimatorController, _skeletonAnimatorController, _womanAnimatorController;
  Ref<Snapper> _hammerSnapper, _cloudSnapper;
  Ref<Dragger> _dropOfSweatDragger1, _dropOfSweatDragger2;
  Ref<Collider> _firstPuddleCollider, _secondPuddleCollider;
  Ref<Object> _thirdPuddle, _lightningEffect;
  Ref<Light2D> _globalLight, _lightningLight;
  Ref<Object> _hammerThrowPoint, _hammerDestinationPoint;
  FIELDS(Stage, girlScreamSFX, slideWhistleSFX, bonkSFX, splashSFX, lightningSFX, happyLaughSFX,
         _manAnimatorController, _skeletonAnimatorController, _womanAnimatorController,
         _hammerSnapper, _cloudSnapper, _dropOfSweatDragger1, _dropOfSweatDragger2,
         _firstPuddleCollider, _secondPuddleCollider, _thirdPuddle, _lightningEffect, _globalLight,
         _lightningLight, _hammerThrowPoint, _hammerDestinationPoint)

  bool _isThirdPuddleActive = false;

  void Prepare() override {
    _secondPuddleCollider->GetObject()->Hide();
    _thirdPuddle->Hide();
    _dropOfSweatDragger2->GetObject()->Hide();
    _skeletonAnimatorController->GetObject()->Hide();
    _lightningEffect->Hide();
    _lightningLight->SetEnabled(false);
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _womanAnimatorController->PlayAnimation(WOMAN_IDLE_ANIM_STATE);
    Play(girlScreamSFX);
  }

  void Setup() override {
    On(_hammerSnapper->onSnapped, [this] { OnHammerSnapped(); });
    On(_cloudSnapper->onSnapped, [this] { OnCloudSnapped(); });
    OnLetGo(_dropOfSweatDragger1, [this] { OnDropOfSweat1DragEnd(); });
    OnLetGo(_dropOfSweatDragger2, [this] { OnDropOfSweat2DragEnd(); });
    // Let go away from where they go, the hammer and the cloud wag on their way home.
    RefuseWhenDroppedInVain(*this, _hammerSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, _cloudSnapper->GetDragger());
    // A drop let go in the air falls onto the grass, and lies there.
    for (const auto& drop : {_dropOfSweatDragger1, _dropOfSweatDragger2})
      DropToGroundWhenLetGo(*this, drop, kGroundBack);
  }

  static bool LiesIn(const Ref<Dragger>& drop, const Ref<Collider>& puddle) {
    return puddle->OverlapPoint(drop->Position().XY());
  }

  // A drop let go anywhere else stays where it is, to be dragged again.
  void OnHammerSnapped() { StartRoutine(HammerSnappedCoroutine()); }
  void OnCloudSnapped() { StartRoutine(CloudSnappedCoroutine()); }

  void OnDropOfSweat1DragEnd() {
    if (!LiesIn(_dropOfSweatDragger1, _firstPuddleCollider)) return;
    _dropOfSweatDragger1->GetObject()->Hide();
    _dropOfSweatDragger2->GetObject()->Show();
    Play(splashSFX);
    _firstPuddleCollider->GetObject()->Hide();
    _secondPuddleCollider->GetObject()->Show();
  }

  void OnDropOfSweat2DragEnd() {
    if (!LiesIn(_dropOfSweatDragger2, _secondPuddleCollider)) return;
    _dropOfSweatDragger2->GetObject()->Hide();
    _thirdPuddle->Show();
    Play(splashSFX);
    _isThirdPuddleActive = true;
  }

  Routine HammerSnappedCoroutine() {
    DisableInputs();
    _manAnimatorController->PlayAnimation(MAN_THROWS_ANIM_STATE);
    Play(slideWhistleSFX);
    // The hammer stays in his throwing hand for half a second.
    const auto hammer = _hammerSnapper->GetObject();
    float held = 0;
    while (held < 0.5f) {
      held += Time::Delta();
      hammer->SetPosition(_hammerThrowPoint->Position());
      co_await NextFrame();
    }
    const auto spin = RotateBy(hammer, -360, 0.5f).SetEase(Ease::Linear).SetLoops(kForever);
    co_await LocalMove(hammer, _hammerDestinationPoint->Position(), 0.5f);
    spin.Kill();
    WaitAndDo(0.25f, [hammer] { hammer->Hide(); });
    Play(bonkSFX);
    Shake(_womanAnimatorController, 0.25f, 0.5f, {.vibrato = 50, .randomness = 90});
    // She falls back flat, which from where she stands would lay her head beyond the card's edge.
    const float fall =
        _womanAnimatorController->PlayAnimationAndGetLength(WOMAN_FALLS_DOWN_ANIM_STATE);
    MoveX(_womanAnimatorController, _womanAnimatorController->Position().x - kFallClear,
          fall - 0.25f)
        .SetDelay(0.25f);
    Mistake(0, fall);
  }

  Routine CloudSnappedCoroutine() {
    DisableInputs();
    if (_isThirdPuddleActive) {
      _manAnimatorController->GetObject()->Hide();
      _skeletonAnimatorController->GetObject()->Show();
      _skeletonAnimatorController->PlayAnimation(SKELETON_IDLE_ANIM_STATE);
    }
    _lightningEffect->Show();
    Play(lightningSFX);
    co_await Level103Flash(_globalLight, _lightningLight);
    _lightningEffect->Hide();
    if (_isThirdPuddleActive) {
      _womanAnimatorController->PlayAnimation(WOMAN_HAPPY_ANIM_STATE);
      Play(happyLaughSFX);
      Complete(1);
    } else {
      Mistake(0, 1);
    }
  }
};

REGISTER_COMPONENT(Level103Stage1);

}  // namespace pondero
