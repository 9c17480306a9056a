#include "levels/kit/blast.h"
#include "levels/kit/gags.h"
#include "levels/kit/smooth_damp.h"
#include "levels/kit/stage.h"

namespace pondero {

// The snake chases the man, slower than he walks. Led over a bomb it blows up, but only once the
// man is more than a step away; caught, or touching a bomb himself, he is hurt.
class Level122Stage3 : public Stage {
  static constexpr float MAX_MAN_DRAG_SPEED = 3;
  static constexpr float MAX_SNAKE_SPEED = 1;
  static constexpr float MAX_SNAKE_ROTATION_SPEED = 360;
  static constexpr float kSmoothTime = 0.1f;
  static constexpr float kSafeDistance = 1;
  // Within the card.
  static constexpr float kCheerStep = 0.8f, kCheerX = 2.1f;
  static constexpr const char* MAN_IDLE_3_ANIM_STATE = "ManIdle3";
  static constexpr const char* MAN_GETS_HIT_ANIM_STATE = "ManGetsHit";
  static constexpr const char* MAN_SAFE_ANIM_STATE = "ManSafe";

  Sound snakeRattleSFX, explosionSFX, struggleSFX;
  Ref<Character> _manAnimatorController;
  Ref<Dragger> _manDragger;
  Ref<Object> _snakeTransform;
  Ref<TriggerEmitter> _manTriggerEmitter, _snakeTriggerEmitter;
  Ref<Object> _container, _explosionEffectTransform, _scorch;
  Ref<Sprite> _explosionEffectSpriteRenderer;
  List<Ref<Toucher>> bombs;
  FIELDS(Stage, snakeRattleSFX, explosionSFX, struggleSFX, _manAnimatorController, _manDragger,
         _snakeTransform, _manTriggerEmitter, _snakeTriggerEmitter, _container,
         _explosionEffectTransform, _scorch, _explosionEffectSpriteRenderer, bombs)

  Vec3 _manCurrentVelocity, _snakeCurrentVelocity;
  float _snakeCurrentRotationVelocity = 0;
  RoutineHandle _snakeFollowCoroutine;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_3_ANIM_STATE);
    UpdateManDraggerAutoResetPosition();
    _manDragger->SetLocalPosition(_manDragger->InitialPosition());
  }

  void Setup() override {
    On(_manDragger->onDrag, [this] { OnManDrag(); });
    On(_manTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnManTriggerEnter2D(other); });
    On(_snakeTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSnakeTriggerEnter2D(other); });
    // A bomb tapped only wags: it goes off at a touch of the man or the snake, not of a finger.
    for (const auto& bomb : bombs) On(bomb->onClick, [bomb] { Refuse(bomb); });
    _snakeFollowCoroutine = StartRoutine(SnakeFollowCoroutine());
    Play(snakeRattleSFX);
  }

  // A handle let go goes back to where the man stands, not to where the drag began.
  void UpdateManDraggerAutoResetPosition() {
    const Vec3 man = _manAnimatorController->LocalPosition();
    _manDragger->UpdateAutoResetPosition(Vec3{man.x, man.y, _manDragger->LocalPosition().z});
  }

  void OnManDrag() {
    _manAnimatorController->SetLocalPosition(
        SmoothDamp(_manAnimatorController->LocalPosition(), _manDragger->LocalPosition(),
                   _manCurrentVelocity, kSmoothTime, MAX_MAN_DRAG_SPEED, Time::Delta()));
    UpdateManDraggerAutoResetPosition();
  }

  Routine SnakeFollowCoroutine() {
    co_await Delay(1);
    while (true) {
      const Vec3 man = _manAnimatorController->LocalPosition();
      const Vec3 snake = _snakeTransform->LocalPosition();
      const Vec3 toMan = man - snake;
      const Vec2 direction = toMan.Length() > 1e-5f ? toMan.Normalized().XY() : Vec2{};
      const float targetAngle = direction.Angle();
      Vec3 angles = _snakeTransform->LocalAngles();
      angles.z = SmoothDamp(angles.z, angles.z + DeltaAngle(angles.z, targetAngle),
                            _snakeCurrentRotationVelocity, kSmoothTime, MAX_SNAKE_ROTATION_SPEED,
                            Time::Delta());
      _snakeTransform->SetLocalAngles(angles);
      _snakeTransform->SetLocalPosition(SmoothDamp(snake, man, _snakeCurrentVelocity, kSmoothTime,
                                                   MAX_SNAKE_SPEED, Time::Delta()));
      KeepSnakeUpright();
      co_await NextFrame();
    }
  }

  // The snake is drawn from the side: heading left it is mirrored, so that it stays belly down.
  void KeepSnakeUpright() {
    const float heading = Repeat(_snakeTransform->LocalAngles().z, 360);
    if (const auto look = _snakeTransform->GetInChildren<Sprite>())
      look->flipY = heading > 90 && heading < 270;
  }

  void StopSnake() {
    _manDragger->Deactivate();
    _snakeFollowCoroutine.Stop();
  }

  void OnManTriggerEnter2D(const Ref<Collider>& other) {
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      DisableInputs();
      StopSnake();
      Mistake(0, 0.5f);
    } else if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      StartRoutine(CollidedWithBombCoroutine(other->GetObject(), false));
    }
  }

  void OnSnakeTriggerEnter2D(const Ref<Collider>& other) {
    if (!other->HasTag(Tags::CUSTOM_TAG_2)) return;
    StartRoutine(CollidedWithBombCoroutine(other->GetObject(), true));
  }

  // A bomb the man walks into hurts him; one the snake finds hurts him only if he stands close.
  Routine CollidedWithBombCoroutine(Ref<Object> bomb, bool bySnake) {
    DisableInputs();
    bomb->Hide();
    StopSnake();
    const bool manHurt =
        !bySnake ||
        (_manAnimatorController->Position() - bomb->Position()).Length() <= kSafeDistance;
    co_await ExplosionCoroutine(bomb, [this, bomb, bySnake, manHurt] {
      if (bySnake) {
        // What is left of the snake: a burnt patch where the bomb lay, still smoking.
        _snakeTransform->Hide();
        _scorch->SetPosition(bomb->Position());
        _scorch->Show();
      }
      if (manHurt)
        HurtMan();
      else
        Cheer(bomb->Position());
    });
    if (manHurt)
      Mistake(0, 0.5f);
    else
      Complete(0.5f);
  }

  // Safe, he has jumped a step further off, plainly clear of where the bomb went off.
  void Cheer(Vec3 blast) {
    _manAnimatorController->PlayAnimation(MAN_SAFE_ANIM_STATE);
    const auto man = _manAnimatorController->GetObject();
    // Sideways, as the meadow's foot leaves no room below him.
    Vec3 to = man->Position();
    to.x += to.x >= blast.x ? kCheerStep : -kCheerStep;
    to.x = std::clamp(to.x, -kCheerX, kCheerX);
    man->SetPosition(to);
  }

  void HurtMan() {
    _manAnimatorController->PlayAnimation(MAN_GETS_HIT_ANIM_STATE);
    Play(struggleSFX);
  }

  Routine ExplosionCoroutine(Ref<Object> bomb, std::function<void()> callback) {
    Shake(_container, 1, 0.2f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    _explosionEffectTransform->SetPosition(bomb->Position());
    Play(explosionSFX);
    co_await BlowUp(*this, {.flash = _explosionEffectSpriteRenderer,
                            .holder = _explosionEffectTransform,
                            .atSettled = std::move(callback)});
  }
};

REGISTER_COMPONENT(Level122Stage3);

}  // namespace pondero
