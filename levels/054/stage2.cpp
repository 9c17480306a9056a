#include "levels/kit/stage.h"

namespace pondero {

// The rabbit sits on the sill outside Zurur's window, and a bird has its eye on it. Raise the
// window and ring: Zurur leans out to see who it is, and knocks the rabbit down to Kobo. With the
// window shut he only looks out through the glass.
class Level54Stage2 : public Stage {
  Ref<Character> zururAnimatorController, koboAnimatorController, birdAnimatorController;
  Ref<TriggerEmitter> windowUpIndicatorTE;
  Ref<Toucher> ringToucher;
  Ref<Object> openedWindow, rabbitTransform, rabbitDroppedPointTransform, birdTransform,
      birdTransformHoldingRabbit, birdTransformTakingRabbitPosition, birdStartPointTransform,
      birdFinalPointTransform;
  Sound birdWingFlapSFX, girlSadSighSFX, doorbellHuhSFX, doorMetalSlamSFX, slideDownFastSFX,
      girlHappySFX;
  FIELDS(Stage, zururAnimatorController, koboAnimatorController, birdAnimatorController,
         windowUpIndicatorTE, ringToucher, openedWindow, rabbitTransform,
         rabbitDroppedPointTransform, birdTransform, birdTransformHoldingRabbit,
         birdTransformTakingRabbitPosition, birdStartPointTransform, birdFinalPointTransform,
         birdWingFlapSFX, girlSadSighSFX, doorbellHuhSFX, doorMetalSlamSFX, slideDownFastSFX,
         girlHappySFX)

  bool isWindowUp = false, birdComing = false;
  RoutineHandle waitingFailCondition;

  void Prepare() override {
    zururAnimatorController->PlayAnimation("ZururIdle");
    koboAnimatorController->PlayAnimation("KoboSadIdle");
    birdAnimatorController->PlayAnimation("BirdFly");
  }

  void Setup() override {
    Play(birdWingFlapSFX);
    OnEnter(windowUpIndicatorTE, "CustomTag1", [this] { isWindowUp = true; });
    On(windowUpIndicatorTE->onTriggerExit2D, [this](Ref<Collider> other) {
      if (other->HasTag("CustomTag1")) isWindowUp = false;
    });
    On(ringToucher->onClick, [this] { Ring(); });
    waitingFailCondition = WaitAndDo(10, [this] { BirdTakesTheRabbit(); });
  }

  // A ring with the window up brings Zurur to the sill, so the bird comes too late. Once the bird
  // is on its way, he only looks out after it.
  void Ring() {
    ringToucher->Deactivate();
    if (isWindowUp) {
      waitingFailCondition.Stop();
      DisableInputs();
    }
    Shake(ringToucher, 0.2f, 0.02f, {.vibrato = 50, .randomness = 90, .fadeOut = false})
        .SetEase(Ease::OutQuad);
    Play(doorbellHuhSFX);
    Play(doorMetalSlamSFX);
    WaitAndDo(0.3f, [this] {
      openedWindow->Show();
      const float look = zururAnimatorController->PlayAnimationAndGetLength("ZururIdle");
      if (isWindowUp && !birdComing) return KnockTheRabbitDown();
      WaitAndDo(look, [this] {
        openedWindow->Hide();
        if (!birdComing) ringToucher->Activate();
      });
    });
  }

  void KnockTheRabbitDown() {
    waitingFailCondition.Stop();
    koboAnimatorController->PlayAnimation("KoboCatches");
    Play(slideDownFastSFX);
    Jump(rabbitTransform, rabbitDroppedPointTransform->Position(), 1, 1, 1).OnComplete([this] {
      rabbitTransform->Hide();
      koboAnimatorController->PlayAnimation("KoboHappyIdle");
      Play(girlHappySFX);
      Complete(0.5f);
    });
  }

  void BirdTakesTheRabbit() {
    birdComing = true;
    DisableInputs();
    ringToucher->Deactivate();
    birdTransform->Show();
    birdTransform->SetPosition(birdStartPointTransform->Position());
    koboAnimatorController->PlayAnimation("KoboCries");
    Play(girlSadSighSFX);
    Play(birdWingFlapSFX);
    Move(birdTransform, birdTransformTakingRabbitPosition, 1).OnComplete([this] {
      rabbitTransform->Hide();
      birdTransformHoldingRabbit->Show();
      Move(birdTransform, birdFinalPointTransform, 1);
      Mistake(0, 1);
    });
  }
};

REGISTER_COMPONENT(Level54Stage2);

}  // namespace pondero
