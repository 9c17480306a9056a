/*
 * Runs a timed chase in which two routines move the girl and the man toward the fence while the
 * player shifts the tools or opens the fountain. Setup hooks up the taps, drags and trigger
 * contacts before it starts either run. Contacts and the ends of the runs decide the outcome:
 * OnTripped and Catch lose, OnPuddleTriggered wins. Two flags shared by these handlers keep a
 * second outcome from following the first, and each ending stops the man's walk before it poses
 * him.
 */
#include "levels/kit/stage.h"

namespace pondero {

// She runs for the fence with the man after her. The fountain's puddle brings him down; without
// it she trips over the shovel or the wheelbarrow, or is caught at the fence.
class Level82Stage2 : public Stage {
  static constexpr auto GIRL_RUN_ANIM_STATE = "WomanRun", GIRL_IDLE_ANIM_STATE = "WomanIdle";
  static constexpr auto GIRL_FALL_AHEAD_ANIM_STATE = "WomanFallAhead";
  static constexpr auto GIRL_FALL_ANIM_STATE = "WomanFall";
  static constexpr auto MAN_RUN_ANIM_STATE = "ManRun", MAN_IDLE_ANIM_STATE = "ManIdle";
  static constexpr auto MAN_FALL_ANIM_STATE = "ManFall";
  // How far short of her he stops once he has her.
  static constexpr float kArmsLength = 0.8f;

  Ref<Object> girl, man, shovel, wheelbarrow, puddle, waterSplash, FinishLine;
  Ref<Sprite> puddleSpriteRenderer;
  Ref<Character> girlAnimatorController, manAnimatorController;
  Ref<Dragger> shovelDragger, wheelbarrowDragger;
  Ref<Toucher> fountainToucher;
  Ref<TriggerEmitter> shovelTriggerEmitter, wheelbarrowTriggerEmitter, puddleTriggerEmitter;
  Sound stageStartSFX, womanScreamSFX, womanFallSFX, fountainSFX, manFallSFX;
  FIELDS(Stage, girl, man, shovel, wheelbarrow, puddle, waterSplash, FinishLine,
         puddleSpriteRenderer, girlAnimatorController, manAnimatorController, shovelDragger,
         wheelbarrowDragger, fountainToucher, shovelTriggerEmitter, wheelbarrowTriggerEmitter,
         puddleTriggerEmitter, stageStartSFX, womanScreamSFX, womanFallSFX, fountainSFX, manFallSFX)

  Vec3 shovelPosition, wheelbarrowPosition;
  bool _isFountainActivated = false, _isShovelMoved = false, _isWheelbarrowMoved = false;
  // _isGirlCaught is set by a trip alone. _isMistakeTriggered is set by a catch at the end of a
  // run, and also by the man's fall in the puddle, which is the win; she then reaches the fence
  // without being caught.
  bool _isGirlCaught = false, _isMistakeTriggered = false;
  Tween _girlRunSequence, _manWalkTween;
  RoutineHandle _girlRun, _manRun;

  void Prepare() override {
    girlAnimatorController->PlayAnimation(GIRL_RUN_ANIM_STATE);
    manAnimatorController->PlayAnimation(MAN_RUN_ANIM_STATE);
  }

  void Setup() override {
    Play(stageStartSFX);
    // Taken before any drag, so her path stays the same however far the tools are carried later.
    shovelPosition = shovel->Position();
    wheelbarrowPosition = wheelbarrow->Position();
    _isFountainActivated = _isShovelMoved = _isWheelbarrowMoved = false;
    _isGirlCaught = _isMistakeTriggered = false;
    waterSplash->Hide();
    puddleSpriteRenderer->SetEnabled(false);
    On(fountainToucher->onClick, [this] { OnFountainClicked(); });
    On(shovelDragger->onDragStarted, [this] {
      if (_isShovelMoved) return;
      _isShovelMoved = true;
      // The trigger goes as the first drag starts, so the shovel no longer trips her wherever it
      // is put down, even back in its old place.
      shovelTriggerEmitter->GetObject()->Hide();
    });
    On(wheelbarrowDragger->onDragStarted, [this] {
      if (_isWheelbarrowMoved) return;
      _isWheelbarrowMoved = true;
      wheelbarrowTriggerEmitter->GetObject()->Hide();
    });
    On(shovelTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> col) { OnTripped(col, GIRL_FALL_ANIM_STATE); });
    On(wheelbarrowTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> col) { OnTripped(col, GIRL_FALL_AHEAD_ANIM_STATE); });
    On(puddleTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> col) { OnPuddleTriggered(col); });
    _girlRun = StartRoutine(GirlRun());
    _manRun = StartRoutine(ManRun());
  }

  Routine GirlRun() {
    // The legs take 5, 3 and 2 seconds, so she is at the fence after 10, one second before the
    // man's walk of 11 would end. If nothing else happens, it is her arrival that ends the chase.
    _girlRunSequence =
        Sequence()
            .Append(LocalMove(girl, Vec3(shovelPosition.x, -0.2f, 0), 5).SetEase(Ease::Linear))
            .Append(LocalMove(girl, Vec3(wheelbarrowPosition.x, -0.2f, 0), 3).SetEase(Ease::Linear))
            .Append(LocalMove(girl, FinishLine->Position(), 2).SetEase(Ease::Linear))
            .OnComplete([this] {
              if (!_isGirlCaught && !_isMistakeTriggered) Catch();
            });
    while (_girlRunSequence.IsActive() && !_isGirlCaught) co_await NextFrame();
    if (_isGirlCaught) _girlRunSequence.Kill();
  }

  Routine ManRun() {
    _manWalkTween = LocalMove(man, FinishLine->Position() - Vec3(1, 0, 0), 11)
                        .SetEase(Ease::Linear)
                        .OnComplete([this] {
                          if (!_isMistakeTriggered) Catch();
                        });
    while (_manWalkTween.IsActive() && !_isMistakeTriggered) co_await NextFrame();
    if (_isMistakeTriggered) _manWalkTween.Kill();
  }

  void StopTheMan() {
    _manRun.Stop();
    _manWalkTween.Kill();
  }

  // He has her: a last dash up to where she stands.
  void CatchUp() {
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    // With her at x = 3 he aims for 2.2: from 1 he dashes there in 0.4 seconds, but from 2.5 he
    // stays put, so he is never pulled backwards.
    const float x = girl->Position().x - kArmsLength;
    if (man->Position().x < x) MoveX(man, x, 0.4f);
  }

  void OnFountainClicked() {
    if (_isFountainActivated || _isMistakeTriggered) return;
    _isFountainActivated = true;
    Play(fountainSFX);
    waterSplash->Show();
    puddleSpriteRenderer->SetEnabled(true);
    ScaleTo(puddle, 0.45f, 0.5f);
  }

  void OnTripped(const Ref<Collider>& col, const char* fall) {
    // Once the fountain runs, neither tool trips her, even one still lying in her path.
    if (_isGirlCaught || _isFountainActivated || !col || col->GetObject() != girl) return;
    _isGirlCaught = true;
    _girlRunSequence.Kill();
    DisableInputs();
    _girlRun.Stop();
    // The walk has to end before CatchUp starts its own move, or two tweens would pull at his
    // position.
    StopTheMan();
    Play(womanFallSFX);
    girlAnimatorController->PlayAnimation(fall);
    CatchUp();
    Mistake(0, 1);
  }

  void OnPuddleTriggered(const Ref<Collider>& col) {
    if (!_isFountainActivated || _isMistakeTriggered || !col || col->GetObject() != man) return;
    DisableInputs();
    _isMistakeTriggered = true;
    StopTheMan();
    Play(manFallSFX);
    manAnimatorController->PlayAnimation(MAN_FALL_ANIM_STATE);
    Complete(1);
  }

  void Catch() {
    DisableInputs();
    // Set before the dash in CatchUp, so the puddle cannot fell him on the way and the end of his
    // own walk cannot call Catch again.
    _isMistakeTriggered = true;
    Play(womanScreamSFX);
    StopTheMan();
    girlAnimatorController->PlayAnimation(GIRL_IDLE_ANIM_STATE);
    CatchUp();
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level82Stage2);

}  // namespace pondero
