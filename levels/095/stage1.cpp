/*
 * Runs a countdown against two drags that must come in order. Setup starts the timer routine and
 * listens to two trigger areas: the crowbar's collider entering the cap's area starts the opening
 * routine, which ends by switching on the laptop's dragger, and the laptop's collider entering the
 * rice area starts the winning routine. Each of the three flags is set before its routine starts,
 * so a repeated trigger is ignored. The placed and mistake flags exclude each other, so either
 * Complete or Mistake is reached, not both.
 */
#include "levels/095/laptop_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The laptop sparks and will blow up in ten seconds unless it lies in rice. The rice is in the
// barrel, whose cap only the crowbar levers off; then the laptop can be dragged into it.
class Level95Stage1 : public Level95LaptopStage {
  static constexpr auto QUILL_IDLE_ANIM_STATE = "DrQuillIdle",
                        QUILL_HAPPY_ANIM_STATE = "DrQuillHappy",
                        QUILL_EXPLOSION_ANIM_STATE = "DrQuillExplosion";
  static constexpr float kSecondsToExplosion = 10;

  Ref<Character> quillAnimatorController;
  Ref<Object> doctorQuill, laptop, barrelCap, rice, crowbar, electricEffect, explosionEffect,
      pageMask;
  Ref<Dragger> crowbarDragger, laptopDragger;
  Ref<TriggerEmitter> barrelCapTriggerEmitter, riceTriggerEmitter;
  Sound stageStartSFX, laptopExplosionSFX, leverCreakSFX, capBoingSFX, ricePourSFX, quillHappySFX;
  FIELDS(Level95LaptopStage, quillAnimatorController, doctorQuill, laptop, barrelCap, rice, crowbar,
         electricEffect, explosionEffect, pageMask, crowbarDragger, laptopDragger,
         barrelCapTriggerEmitter, riceTriggerEmitter, stageStartSFX, laptopExplosionSFX,
         leverCreakSFX, capBoingSFX, ricePourSFX, quillHappySFX)

  bool _isCapOpened = false, _isLaptopPlaced = false, _isMistakeTriggered = false;
  // Kept so that laying the laptop in the rice can stop the countdown.
  RoutineHandle _explosionTimerCoroutine;
  Vec3 _crowbarRestAngles;

  void Prepare() override {
    quillAnimatorController->PlayAnimation(QUILL_IDLE_ANIM_STATE);
    rice->Hide();
    explosionEffect->Hide();
    pageMask->Hide();
    electricEffect->Show();
    laptopDragger->Deactivate();
  }

  void Setup() override {
    Play(stageStartSFX);
    // Read before the opening routine turns the crowbar to 60 and then 110 degrees, since that
    // routine ends by turning it back to these angles.
    _crowbarRestAngles = crowbar->LocalAngles();
    _isCapOpened = _isLaptopPlaced = _isMistakeTriggered = false;
    On(barrelCapTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnBarrelCapTriggered(other); });
    On(riceTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnRiceTriggered(other); });
    _explosionTimerCoroutine = StartRoutine(LaptopExplosionTimerCoroutine());
    // Still shut in by the barrel, the laptop only wags; either thing let go elsewhere slides home.
    On(laptop->Get<Toucher>()->onPress, [this] {
      // The dragger is inactive again after either ending, so it alone can't tell a laptop still
      // shut out from one already placed or blown up; hence both flags.
      if (!laptopDragger->IsActive() && !_isLaptopPlaced && !_isMistakeTriggered) Refuse(laptop);
    });
    // The lid will not come off by hand.
    On(barrelCap->Get<Toucher>()->onPress, [this] {
      if (!_isCapOpened && !_isMistakeTriggered) Refuse(barrelCap);
    });
    RefuseWhenDroppedInVain(*this, crowbarDragger);
    RefuseWhenDroppedInVain(*this, laptopDragger);
  }

  Routine LaptopExplosionTimerCoroutine() {
    co_await Delay(kSecondsToExplosion);
    // The countdown also runs on while the cap is being levered off, which takes 0.6 + 1.5 + 0.5 =
    // 2.6 of the ten seconds.
    if (_isLaptopPlaced || _isMistakeTriggered) co_return;
    _isMistakeTriggered = true;
    StartRoutine(LaptopExplodesCoroutine());
  }

  void OnBarrelCapTriggered(const Ref<Collider>& other) {
    if (_isCapOpened || _isMistakeTriggered || other != ColliderOf(crowbarDragger)) return;
    Play(leverCreakSFX);
    _isCapOpened = true;
    StartRoutine(OpenBarrelCapCoroutine());
  }

  Routine OpenBarrelCapCoroutine() {
    // The returned id is handed to EnableInputs at the end, which lifts this block; the two ending
    // routines drop theirs and leave inputs off.
    const Guid block = DisableInputs();
    crowbarDragger->Deactivate();
    const auto crowbarSprite = crowbar->Get<Sprite>();
    crowbarSprite->order = 50;
    LocalMove(crowbar, Vec3{0.98f, -0.63f, 0}, 0.5f).SetEase(Ease::OutQuad);
    LocalRotate(crowbar, Vec3{0, 0, 60}, 0.5f).SetEase(Ease::OutQuad);
    // Outlasts the 0.5 second tweens by 0.1, so the next move and turn don't compete with them for
    // the crowbar.
    co_await Delay(0.6f);

    LocalMove(crowbar, Vec3{0.98f, -0.93f, 0}, 1.5f).SetEase(Ease::Linear);
    LocalRotate(crowbar, Vec3{0, 0, 110}, 1.5f).SetEase(Ease::InOutQuad);
    co_await Delay(1.5f);

    Play(capBoingSFX);
    rice->Show();
    LocalJump(barrelCap, barrelCap->Position() + Vec3{-1, 3, 0}, 3, 1, 0.5f).SetEase(Ease::OutQuad);
    Rotate(barrelCap, Vec3{0, 0, 360}, 0.5f, Turn::Beyond360).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);

    crowbarSprite->order = 10;
    // It lands on the floor by the desk and stays in sight: levered off, not gone.
    LocalMove(barrelCap, Vec3{-1.3f, -2.75f, 0}, 0.5f).SetEase(Ease::InQuad).SetDelay(0.5f);
    // The routine doesn't wait for the crowbar's return or the cap's fall: inputs come back at
    // once, while the cap lands a second later, after 0.5 of delay and 0.5 of falling.
    crowbarDragger->ResetPosition(true, true);
    // It lies down again where it came from, rather than standing on its end.
    LocalRotate(crowbar, _crowbarRestAngles, 0.5f);
    laptopDragger->Activate();
    EnableInputs(block);
  }

  void OnRiceTriggered(const Ref<Collider>& other) {
    // The cap flag is already true while the cap is still being levered; what holds the laptop
    // back until the end of that is its inactive dragger.
    if (_isLaptopPlaced || !_isCapOpened || _isMistakeTriggered) return;
    if (other != ColliderOf(laptopDragger)) return;
    pageMask->Show();
    _isLaptopPlaced = true;
    StartRoutine(LaptopPlacedInRiceCoroutine());
  }

  Routine LaptopPlacedInRiceCoroutine() {
    if (_explosionTimerCoroutine) _explosionTimerCoroutine.Stop();
    _explosionTimerCoroutine = {};
    DisableInputs();
    laptopDragger->Deactivate();
    doctorQuill->SetLocalAngles(Vec3{0, 180, 0});
    Play(ricePourSFX);
    LocalMove(laptop, Vec3{1.75f, -0.1f, -0.1f}, 0.5f).SetEase(Ease::InQuad);
    co_await Delay(0.5f);

    // Straight down by 0.4 from the point above, x unchanged, so it sinks in place.
    LocalMove(laptop, Vec3{1.75f, -0.5f, -0.1f}, 1).SetEase(Ease::InQuad);
    co_await Delay(1);

    ScaleTo(electricEffect, 0, 1).SetEase(Ease::InQuad);
    co_await Delay(1);

    Play(quillHappySFX);
    quillAnimatorController->PlayAnimation(QUILL_HAPPY_ANIM_STATE);
    Complete(1);
  }

  Routine LaptopExplodesCoroutine() {
    DisableInputs();
    laptopDragger->Deactivate();
    crowbarDragger->Deactivate();
    ScaleTo(electricEffect, electricEffect->Scale() * 1.5f, 0.5f).SetEase(Ease::OutQuad);
    co_await Delay(0.5f);

    Explode(explosionEffect, 0.4f, laptopExplosionSFX);
    // As long as the blast takes to grow to full size in Explode, so Quill reacts at its peak.
    co_await Delay(0.3f);

    quillAnimatorController->PlayAnimation(QUILL_EXPLOSION_ANIM_STATE);
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level95Stage1);

}  // namespace pondero
