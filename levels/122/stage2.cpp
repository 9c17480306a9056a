/*
 * Decides the stage by what is dropped on the snake and whether its mouth is open by then. The dog
 * dragged into the proximity trigger sets _isMouthOpened, and BombSnappedCoroutine reads it to
 * choose between the win and the bounce back; a snapped dog loses either way. Both bomb endings
 * share Explode, which takes the point of the blast and a callback for what changes once the flash
 * has settled. Inputs go off as soon as something snaps.
 */
#include "levels/kit/blast.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The snake keeps its mouth shut, and a bomb only bounces off it back at the man. The dog held near
// makes it gape; then the bomb goes down and blows up inside. Let the dog go in and it is eaten.
class Level122Stage2 : public Stage {
  static constexpr const char* MAN_FALLS_ANIM_STATE = "ManFalls";
  static constexpr const char* MAN_IDLE_2_ANIM_STATE = "ManIdle2";
  static constexpr const char* MAN_HAPPY_ANIM_STATE = "ManHappy2";
  static constexpr const char* SNAKE_2_IDLE_ANIM_STATE = "Snake2Idle";
  static constexpr const char* SNAKE_2_HEAD_BUMP_ANIM_STATE = "Snake2HeadBump";
  static constexpr const char* SNAKE_2_EATS_IDLE_ANIM_STATE = "Snake2EatsIdle";
  static constexpr const char* SNAKE_2_BOMB_ANIM_STATE = "Snake2Bomb";
  static constexpr const char* SNAKE_2_EATS_ANIM_STATE = "Snake2Eats";
  static constexpr const char* SNAKE_OPEN_MOUTH_ANIM_STATE = "SnakeOpenMouth";
  static constexpr const char* SNAKE_3_IDLE_ANIM_STATE = "Snake3Idle";
  static constexpr const char* SMALL_DOG_IDLE_ANIM_STATE = "SmallDogIdle";

  Sound snakeRattleSFX, bounceSFX, explosionSFX, springSFX, chompSFX;
  Ref<Character> _manAnimatorController, _snake2AnimatorController, _snake3AnimatorController,
      _dogAnimatorController;
  Ref<Snapper> _dogSnapper, _bombSnapper;
  Ref<TriggerEmitter> _snakeMouthOpenProximityTriggerEmitter;
  Ref<Object> _explosionEffectTransform;
  Ref<Sprite> _explosionEffectSpriteRenderer;
  Ref<Object> _container, _manExplosionEffectPoint, _snakeExplosionEffectPoint;
  Ref<Toucher> snakeToucher;
  FIELDS(Stage, snakeRattleSFX, bounceSFX, explosionSFX, springSFX, chompSFX,
         _manAnimatorController, _snake2AnimatorController, _snake3AnimatorController,
         _dogAnimatorController, _dogSnapper, _bombSnapper, _snakeMouthOpenProximityTriggerEmitter,
         _explosionEffectTransform, _explosionEffectSpriteRenderer, _container,
         _manExplosionEffectPoint, _snakeExplosionEffectPoint, snakeToucher)

  bool _isMouthOpened = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_2_ANIM_STATE);
    _dogAnimatorController->PlayAnimation(SMALL_DOG_IDLE_ANIM_STATE);
    _snake2AnimatorController->PlayAnimation(SNAKE_2_IDLE_ANIM_STATE);
    // Stands in for the second snake after the blast inside it, so it stays hidden until then.
    _snake3AnimatorController->Hide();
  }

  void Setup() override {
    On(_snakeMouthOpenProximityTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSnakeMouthOpenProximityTriggerEnter2D(other); });
    On(_bombSnapper->onSnapped, [this] { OnBombSnapped(); });
    On(_dogSnapper->onSnapped, [this] { OnDogSnapped(); });
    RefuseWhenDroppedInVain(*this, _bombSnapper->GetDragger());
    // Let go once it gapes, the dog has done its part and goes back without a fuss.
    RefuseWhenDroppedInVain(*this, _dogSnapper->GetDragger(), [this] { return !_isMouthOpened; });
    StirWhenPressed(*this, snakeToucher, snakeRattleSFX,
                    [this] { return PunchScale(_snake2AnimatorController, 0.06f, 0.4f); });
    Play(snakeRattleSFX);
  }

  void OnSnakeMouthOpenProximityTriggerEnter2D(const Ref<Collider>& other) {
    // The dog has to be in the player's hand; one on its way back through the trigger does not
    // count.
    if (!other->HasTag(Tags::CUSTOM_TAG_1) || !_dogSnapper->GetDragger()->IsDragging()) return;
    _snake2AnimatorController->PlayAnimation(SNAKE_OPEN_MOUTH_ANIM_STATE);
    // Opens once for good: the trigger is switched off and nothing sets the flag back, so the dog
    // can be let go before the bomb is brought.
    _snakeMouthOpenProximityTriggerEmitter->Deactivate();
    // It has what it wanted in sight.
    if (const auto craving = _container->Find("craving")) craving->Hide();
    Play(springSFX);
    _isMouthOpened = true;
  }

  void OnBombSnapped() { StartRoutine(BombSnappedCoroutine()); }

  Routine BombSnappedCoroutine() {
    DisableInputs();
    const auto bomb = _bombSnapper->GetObject();
    if (_isMouthOpened) {
      // Hidden at once as if swallowed, so Explode gets no bomb to hide.
      bomb->Hide();
      _snake2AnimatorController->PlayAnimation(SNAKE_2_BOMB_ANIM_STATE);
      Play(chompSFX);
      co_await Delay(0.5f);
      co_await Explode(_snakeExplosionEffectPoint, [this] {
        // Half a second after the flash settles the two snakes change places, on a timer of its
        // own that does not hold Explode up.
        WaitAndDo(0.5f, [this] {
          _snake2AnimatorController->Hide();
          _snake3AnimatorController->Show();
          _snake3AnimatorController->PlayAnimation(SNAKE_3_IDLE_ANIM_STATE);
        });
      });
      _manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
      Complete(0.5f);
      co_return;
    }

    const float bump =
        _snake2AnimatorController->PlayAnimationAndGetLength(SNAKE_2_HEAD_BUMP_ANIM_STATE);
    // The snake goes back to idle on a timer, while this routine goes on with the bomb's flight.
    WaitAndDo(bump, [this] { _snake2AnimatorController->PlayAnimation(SNAKE_2_IDLE_ANIM_STATE); });
    Play(bounceSFX);
    co_await Delay(0.25f);
    // Two units to the left of where it snapped, in local terms, and awaited so that it lands
    // before it blows up.
    co_await LocalJump(bomb, bomb->LocalPosition() + Vec3{-2, 0}, 0.5f, 1, 0.5f);
    co_await Explode(
        _manExplosionEffectPoint,
        [this] { _manAnimatorController->PlayAnimation(MAN_FALLS_ANIM_STATE); }, bomb);
    Mistake(0, 0.5f);
  }

  // The container shakes and the flash bursts at the point, settles, runs `settled` and fades. A
  // bomb that goes off outside the snake is gone once the shake has begun.
  Routine Explode(Ref<Object> point, std::function<void()> settled, Ref<Object> bomb = {}) {
    // Not awaited, so the shake runs under the sound and the flash.
    Shake(_container, 1, 0.2f, {.vibrato = 50, .randomness = 90, .fadeOut = true});
    // Empty by default, as when the bomb was hidden before the call.
    if (bomb) bomb->Hide();
    Play(explosionSFX);
    // One effect serves both blasts, so it is moved to the point before BlowUp shows it.
    _explosionEffectTransform->SetPosition(point->Position());
    co_await BlowUp(*this, {.flash = _explosionEffectSpriteRenderer,
                            .holder = _explosionEffectTransform,
                            .atSettled = std::move(settled)});
  }

  void OnDogSnapped() { StartRoutine(DogSnappedCoroutine()); }

  Routine DogSnappedCoroutine() {
    DisableInputs();
    // The dog vanishes 0.2 seconds into the eating animation, which runs on to its full length
    // before the mistake.
    WaitAndDo(0.2f, [this] { _dogSnapper->GetObject()->Hide(); });
    const float length =
        _snake2AnimatorController->PlayAnimationAndGetLength(SNAKE_2_EATS_ANIM_STATE);
    Play(chompSFX);
    co_await Delay(length);
    _snake2AnimatorController->PlayAnimation(SNAKE_2_EATS_IDLE_ANIM_STATE);
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level122Stage2);

}  // namespace pondero
