/*
 * Plays a puzzle of two drops in a fixed order, with one way to lose. Setup leaves the man's
 * snapper off and the bush's snap turns it on, after which the man's snap runs the winning scene.
 * Dragging the man into the stand point's trigger runs the bite instead, before or after the bush
 * is placed. Both endings switch inputs off first and then time their animations against each
 * other with delays.
 */
#include "engine/render/sorting.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The snake has swallowed the man's dog. Walk up to it and it bites; hide its eyes behind the bush
// first, and the man can sit on its fat belly until it spits the dog out.
class Level122Stage1 : public Stage {
  static constexpr const char* MAN_IDLE_ANIM_STATE = "ManIdle";
  static constexpr const char* MAN_BITTEN_ANIM_STATE = "ManBitten";
  static constexpr const char* MAN_HAPPY_ANIM_STATE = "ManHappy";
  static constexpr const char* MAN_SITS_ANIM_STATE = "ManSits";
  static constexpr const char* SNAKE_IDLE_ANIM_STATE = "SnakeIdle";
  static constexpr const char* SNAKE_BITES_ANIM_STATE = "SnakeBites";
  static constexpr const char* SNAKE_BITES_2_ANIM_STATE = "SnakeBites2";
  static constexpr const char* SNAKE_PUKES_ANIM_STATE = "SnakePukes";
  static constexpr const char* SMALL_DOG_IDLE_2_ANIM_STATE = "SmallDogIdle2";
  static constexpr const char* SMALL_DOG_JUMP_ANIM_STATE = "SmallDogJump";

  Sound worriedSFX, snakeRattleSFX, scaredSFX, leavesSFX, boingSFX, dogBarkSFX;
  Ref<Character> _manAnimatorController, _snakeAnimatorController, _dogAnimatorController;
  Ref<Snapper> _bushSnapper, _manSnapper;
  Ref<Object> _dogRevealPoint;
  Ref<TriggerEmitter> _manStandPointTriggerEmitter;
  Ref<SortingGroup> _manSortingGroup;
  Ref<Toucher> snakeToucher;
  Ref<Object> dogLanding, bushAfter, wish;
  FIELDS(Stage, worriedSFX, snakeRattleSFX, scaredSFX, leavesSFX, boingSFX, dogBarkSFX,
         _manAnimatorController, _snakeAnimatorController, _dogAnimatorController, _bushSnapper,
         _manSnapper, _dogRevealPoint, _manStandPointTriggerEmitter, _manSortingGroup, snakeToucher,
         dogLanding, bushAfter, wish)

  bool _isBushSnapped = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _snakeAnimatorController->PlayAnimation(SNAKE_IDLE_ANIM_STATE);
  }

  void Setup() override {
    On(_manSnapper->onSnapped, [this] { OnManSnapped(); });
    On(_bushSnapper->onSnapped, [this] { OnBushSnapped(); });
    On(_manStandPointTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnManStandTriggerEnter2D(other); });
    // OnBushSnapped switches it back on, which is what puts the bush before the man.
    _manSnapper->Deactivate();
    // Until the bush hides the snake's eyes, the man dares not sit on it: he wags and goes back.
    RefuseWhenDroppedInVain(*this, _manSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, _bushSnapper->GetDragger());
    StirWhenPressed(*this, snakeToucher, snakeRattleSFX,
                    [this] { return PunchScale(_snakeAnimatorController, 0.06f, 0.4f); });
    Play(worriedSFX);
  }

  void OnBushSnapped() {
    _manSnapper->Activate();
    // Read by the bite, which has another animation for a snake behind the bush.
    _isBushSnapped = true;
    wish->Hide();  // the bush stands before its eyes, as he wished
    Play(leavesSFX);
  }

  void OnManSnapped() { StartRoutine(ManSnappedCoroutine()); }

  Routine ManSnappedCoroutine() {
    DisableInputs();
    co_await Delay(0.25f);
    _manAnimatorController->PlayAnimation(MAN_SITS_ANIM_STATE);
    _snakeAnimatorController->PlayAnimation(SNAKE_PUKES_ANIM_STATE);
    Play(boingSFX);
    // Not awaited: he sinks 0.65 over half a second, and the dog comes out 0.3 seconds in, while
    // he is still going down.
    LocalMoveBy(_manSnapper, {0, -0.65f}, 0.5f).SetEase(Ease::InQuad);
    co_await Delay(0.3f);

    const auto dog = _dogAnimatorController->GetObject();
    dog->SetPosition(_dogRevealPoint->Position());
    // Placed and shrunk to nothing before Show, so the dog is never seen at full size or in its
    // old place.
    dog->SetScale(0);
    dog->Show();
    // Growing takes 0.1 seconds and runs alongside the jump, whose 0.5 seconds are the ones waited
    // for.
    ScaleTo(dog, 1, 0.1f);
    _dogAnimatorController->PlayAnimation(SMALL_DOG_JUMP_ANIM_STATE);
    // The bush is done with: moved off the snake's head, it shows the snake that spat him out.
    Move(_bushSnapper, bushAfter, 0.5f);
    co_await Jump(dog, dogLanding->Position(), 1, 1, 0.5f);

    _dogAnimatorController->PlayAnimation(SMALL_DOG_IDLE_2_ANIM_STATE);
    Play(dogBarkSFX);
    co_await Delay(0.5f);

    _manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    // Raises him by 0.55 in local terms, against the 0.65 his snapper sank earlier.
    _manAnimatorController->SetLocalPosition(_manAnimatorController->LocalPosition() +
                                             Vec3{0, 0.55f});
    // Half a turn about the vertical axis makes him face the other way.
    _manSnapper->GetObject()->Child(0)->SetLocalAngles({0, 180, 0});
    Complete(1);
  }

  void OnManStandTriggerEnter2D(const Ref<Collider>& other) {
    // Only a man in the player's hand is bitten; one gliding back through the trigger is not.
    if (!other->HasTag(Tags::CUSTOM_TAG_1) || !_manSnapper->GetDragger()->IsDragging()) return;
    StartRoutine(ManStandTriggerEnter2D());
  }

  Routine ManStandTriggerEnter2D() {
    DisableInputs();
    _manSnapper->SetPosition(_manStandPointTriggerEmitter->Position());
    const auto dragger = _manSnapper->GetDragger();
    // Both the drag and the flight home are called off, since either would pull him away from the
    // stand point during the bite.
    dragger->CancelDrag(false);
    dragger->CancelResetPositionAnimation(false);
    _manSortingGroup->order = 2;
    // Runs beside the wait below, so he reacts half a second into the snake's bite.
    WaitAndDo(0.5f, [this] { _manAnimatorController->PlayAnimation(MAN_BITTEN_ANIM_STATE); });
    const float length = _snakeAnimatorController->PlayAnimationAndGetLength(
        _isBushSnapped ? SNAKE_BITES_2_ANIM_STATE : SNAKE_BITES_ANIM_STATE);
    Play(snakeRattleSFX);
    Play(scaredSFX);
    co_await Delay(length);
    _snakeAnimatorController->PlayAnimation(SNAKE_IDLE_ANIM_STATE);
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level122Stage1);

}  // namespace pondero
