/*
 * Runs a countdown against the player's drag of the shirt. Setup starts the count, picking the
 * shirt up stops it, letting go starts it afresh, and its running out sends the bull at the crowd
 * and ends in Mistake. The shirt's collider entering the matador's trigger leads instead through
 * the swap of shirt for cape to the bull's charge and Complete. Both paths read the flags
 * _isShirtTaken and _isMistakeTriggered, so whichever outcome comes first shuts the other out.
 */
#include "levels/089/patience.h"
#include "levels/kit/stage.h"

namespace pondero {

// The matador has lost his cape, but a man in the crowd wears a red shirt. Brought to the matador
// it is a cape, and the bull charges that; left too long, the bull charges the crowd.
class Level89Stage2 : public Stage {
  static constexpr auto MATADOR_IDLE_ANIM_STATE = "MatadorIdle",
                        MATADOR_HOLD_CAPE_ANIM_STATE = "MatadorCloth",
                        BULL_IDLE_ANIM_STATE = "BullIdle", BULL_RUN_ANIM_STATE = "BullRun",
                        BULL_ATTACK_ANIM_STATE = "BullAttack", MAN_IDLE_ANIM_STATE = "ManSadIdle",
                        MAN_FALL_ANIM_STATE = "ManFall", MAN_HAPPY_ANIM_STATE = "ManHappy",
                        MAN_2_IDLE_ANIM_STATE = "Man2SadIdle", MAN_2_FALL_ANIM_STATE = "Man2Fall",
                        MAN_2_HAPPY_ANIM_STATE = "Man2Happy", MAN_3_IDLE_ANIM_STATE = "Man3Idle",
                        MAN_3_FALL_ANIM_STATE = "Man3Fall", MAN_3_HAPPY_ANIM_STATE = "Man3Happy",
                        BOY_IDLE_ANIM_STATE = "BoySadIdle", BOY_FALL_ANIM_STATE = "BoyFall",
                        BOY_HAPPY_ANIM_STATE = "BoyHappy";
  static constexpr float kPatience = 5;

  Ref<Character> matadorAnimatorController, bullAnimatorController, manAnimatorController,
      man2AnimatorController, man3AnimatorController, boyAnimatorController;
  Ref<Object> matador, bull, redShirt, redCape, man3Torso, man3RArm, man3LArm, crushEffect;
  Ref<Dragger> redShirtDragger;
  Ref<TriggerEmitter> matadorTriggerEmitter, wallTriggerEmitter;
  Sound stageStartSFX, bullAttackSFX, crashSFX, matadorOleSFX;
  FIELDS(Stage, matadorAnimatorController, bullAnimatorController, manAnimatorController,
         man2AnimatorController, man3AnimatorController, boyAnimatorController, matador, bull,
         redShirt, redCape, man3Torso, man3RArm, man3LArm, crushEffect, redShirtDragger,
         matadorTriggerEmitter, wallTriggerEmitter, stageStartSFX, bullAttackSFX, crashSFX,
         matadorOleSFX)

  Ref<Sprite> redShirtSpriteRenderer;
  bool _isShirtTaken = false, _isMistakeTriggered = false;
  // The running count. A drag stops and empties it, and OnRedShirtDragStarted takes an empty
  // handle to mean that there is nothing to interrupt.
  RoutineHandle _timerCoroutine;

  void Prepare() override {
    matadorAnimatorController->PlayAnimation(MATADOR_IDLE_ANIM_STATE);
    bullAnimatorController->PlayAnimation(BULL_IDLE_ANIM_STATE);
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    man2AnimatorController->PlayAnimation(MAN_2_IDLE_ANIM_STATE);
    man3AnimatorController->PlayAnimation(MAN_3_IDLE_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_IDLE_ANIM_STATE);
    redCape->Hide();
    // Not among the FIELDS, so this lookup is what fills it; the drag handlers use it without a
    // null test.
    redShirtSpriteRenderer = redShirtDragger->Get<Sprite>();
  }

  void Setup() override {
    _isShirtTaken = _isMistakeTriggered = false;
    Play(stageStartSFX);
    On(redShirtDragger->onDragStarted, [this] { OnRedShirtDragStarted(); });
    On(redShirtDragger->onDragEnded, [this] { OnRedShirtDragEnded(); });
    On(matadorTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnMatadorTriggered(other); });
    _timerCoroutine = StartRoutine(BullAttackTimerCoroutine());
  }

  Routine BullAttackTimerCoroutine() {
    // Not a coroutine itself: it hands on the one that Level89Patience makes. The first lambda is
    // asked when the time is up, not at the start, so a shirt taken meanwhile calls the charge
    // off.
    return Level89Patience(
        kPatience, [this] { return _isShirtTaken || _isMistakeTriggered; },
        [this] {
          // Raised before the charge starts, so that a shirt touching the matador from now on is
          // refused.
          _isMistakeTriggered = true;
          StartRoutine(BullAttacksAudienceCoroutine());
        });
  }

  // Off his back while it is carried: the count stops until it is let go.
  void OnRedShirtDragStarted() {
    if (!_timerCoroutine) return;
    _timerCoroutine.Stop();
    _timerCoroutine = {};
    redShirtSpriteRenderer->SetEnabled(true);
    SetShirtWorn(false);
  }

  void OnRedShirtDragEnded() {
    // The full time runs again, not what was left of it: picked up after 4 seconds and let go 3
    // seconds later, the shirt puts the charge at 12 seconds instead of 5. If the matador already
    // has the shirt, the new count ends in nothing, as its test finds _isShirtTaken set.
    _timerCoroutine = StartRoutine(BullAttackTimerCoroutine());
    if (_isShirtTaken) return;
    redShirtDragger->Deactivate();
    redShirtDragger->ResetPosition(true, true);
    // Back home he puts it on again, unless it reached the matador on its way.
    WaitAndDo(0.5f, [this] {
      // Without this test, a shirt caught on its way home would be put back on the man and made
      // draggable again in the middle of the matador's scene.
      if (_isShirtTaken) return;
      SetShirtWorn(true);
      redShirtSpriteRenderer->SetEnabled(false);
      redShirtDragger->Activate();
    });
  }

  // Torso and arms are the shirt as worn, the dragger's sprite is the shirt in hand. Callers
  // switch the two in opposite senses; otherwise it would show twice or not at all.
  void SetShirtWorn(bool worn) {
    man3Torso->SetActive(worn);
    man3RArm->SetActive(worn);
    man3LArm->SetActive(worn);
  }

  void OnMatadorTriggered(const Ref<Collider>& other) {
    if (_isShirtTaken || _isMistakeTriggered) return;
    // The test is for the shirt's collider, not for a drag, so a shirt sliding home past the
    // matador counts too.
    if (other != redShirtDragger->Get<Collider>()) return;
    _isShirtTaken = true;
    StartRoutine(ShirtToMatadorCoroutine());
  }

  Routine ShirtToMatadorCoroutine() {
    DisableInputs();
    redShirtDragger->Deactivate();
    manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    man2AnimatorController->PlayAnimation(MAN_2_HAPPY_ANIM_STATE);
    man3AnimatorController->PlayAnimation(MAN_3_HAPPY_ANIM_STATE);
    boyAnimatorController->PlayAnimation(BOY_HAPPY_ANIM_STATE);
    Move(redShirt, matador->Position(), 0.5f).SetEase(Ease::InQuad);
    // As long as the move above, so shirt and cape change places just as the shirt arrives. Change
    // the two times together.
    co_await Delay(0.5f);
    redShirt->Hide();
    redCape->Show();
    Play(matadorOleSFX);
    matadorAnimatorController->PlayAnimation(MATADOR_HOLD_CAPE_ANIM_STATE);
    co_await Delay(0.5f);
    BullAttacksMatadorCoroutine();
  }

  // The bull goes for the cape, and on through it.
  void BullAttacksMatadorCoroutine() {
    Play(bullAttackSFX);
    bullAnimatorController->PlayAnimation(BULL_RUN_ANIM_STATE);
    // Read once and copied into the callbacks, so both runs are measured from the same spot: with
    // the cape at x = 2 their targets are 3.6 and then -1.
    const float cape = redCape->Position().x;
    LocalMoveX(bull, cape + 1.6f, 1).SetEase(Ease::Linear).OnComplete([this, cape] {
      bullAnimatorController->PlayAnimation(BULL_ATTACK_ANIM_STATE);
      WaitAndDo(1, [this, cape] {
        bullAnimatorController->PlayAnimation(BULL_RUN_ANIM_STATE);
        LocalMoveX(bull, cape - 3, 3).SetEase(Ease::Linear);
      });
    });
    // Reached as soon as the first run has been started, not after it: the tweens above return at
    // once.
    Complete(1.5f);
  }

  Routine BullAttacksAudienceCoroutine() {
    DisableInputs();
    redShirtDragger->Deactivate();
    bullAnimatorController->PlayAnimation(BULL_RUN_ANIM_STATE);
    LocalMove(bull, wallTriggerEmitter->Position(), 1).SetEase(Ease::Linear);
    LocalRotate(bull, Vec3{0, 0, -65}, 0.3f).SetEase(Ease::OutQuad);
    // Matches the one-second run, so the crash comes on arrival; the tilt takes just the first 0.3
    // seconds of it.
    co_await Delay(1);
    bullAnimatorController->PlayAnimation(BULL_ATTACK_ANIM_STATE);
    Play(crashSFX);
    crushEffect->Show();
    ScaleTo(crushEffect, 0.15f, 0.5f).From(Vec3{}).SetEase(Ease::OutQuad);
    co_await Delay(0.3f);
    // The first pair is spelled out because it gives the list its element type; the bare braces
    // after it could not.
    for (const auto& [character, state] : {std::pair{manAnimatorController, MAN_FALL_ANIM_STATE},
                                           {man2AnimatorController, MAN_2_FALL_ANIM_STATE},
                                           {man3AnimatorController, MAN_3_FALL_ANIM_STATE},
                                           {boyAnimatorController, BOY_FALL_ANIM_STATE}}) {
      character->PlayAnimation(state);
      LocalMoveY(character, character->Position().y - 1, 0.5f).SetEase(Ease::InQuad);
    }
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level89Stage2);

}  // namespace pondero
