/*
 * Counts clouds pulled far enough away against a timer started in Setup. The handlers on the
 * draggers measure the pull and call HandleCloudPlacement, whose fourth success leads to
 * HandleAllCloudsPlaced and Complete; a timer that runs out first leads to HandleTimerExpired and
 * Mistake. _isCompleted and _isFailed shut the two endings off from each other, so at most one is
 * reached.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The storm keeps the boat out, with the thief clinging to it. Drag the four clouds off the sky
// before his strength runs out.
class Level74Stage3 : public Stage {
  List<Ref<Dragger>> cloudDraggers;
  List<Ref<Object>> cloudTargets;
  float minimumDisplacement = 50;
  Ref<Object> sunlight1, sunlight2, boatObject, boatTargetPosition;
  float boatMoveDuration = 2;
  Ref<Character> wandaAnimator, thiefAnimator;
  Ref<Object> thiefObject, thiefUnderwaterTarget;
  float thiefMoveSpeed = 1.5f, timerDuration = 15;
  Sound cloudPlaceSFX, boatArriveSFX;
  FIELDS(Stage, cloudDraggers, cloudTargets, minimumDisplacement, sunlight1, sunlight2, boatObject,
         boatTargetPosition, boatMoveDuration, wandaAnimator, thiefAnimator, thiefObject,
         thiefUnderwaterTarget, thiefMoveSpeed, timerDuration, cloudPlaceSFX, boatArriveSFX)

  int _cloudsPlaced = 0;
  bool _isCompleted = false, _isFailed = false;
  RoutineHandle _timerRoutine;
  std::array<bool, 4> _cloudsSnapped{};
  std::array<Vec3, 4> _initialDragPositions{};

  void Prepare() override {}

  void Setup() override {
    if (thiefAnimator) thiefAnimator->PlayAnimation("ManHoldingOnBoat");
    if (wandaAnimator) wandaAnimator->PlayAnimation("WandaSad");
    // The index serves cloudTargets as well, so the two lists must have the same order. The arrays
    // hold four entries, and draggers beyond that get no handlers.
    for (size_t i = 0; i < cloudDraggers.size() && i < _cloudsSnapped.size(); ++i) {
      const auto cloud = cloudDraggers[i];
      if (!cloud) continue;
      // A pull is measured from the cloud's place in the sky, also for one taken again as it
      // slides back there: the slide home is none of the player's pull.
      On(cloud->onDragStarted, [this, i, cloud] {
        if (_cloudsSnapped[i]) return;
        const Ref<Object> parent = cloud->Parent();
        const Vec3 home = cloud->InitialPosition();
        // InitialPosition is local to the parent, while onDrag compares world positions. A home of
        // (1, 2) under an unturned, unscaled parent at (10, 0) becomes (11, 2).
        _initialDragPositions[i] = parent ? parent->ToWorld(home) : home;
      });
      On(cloud->onDrag, [this, i, cloud] {
        if (_cloudsSnapped[i]) return;
        // The straight distance from home counts, not the path dragged: with the default 50, a
        // pull 30 across and 40 down is just enough.
        if ((cloud->Position() - _initialDragPositions[i]).Length() >= minimumDisplacement)
          HandleCloudPlacement(i);
      });
    }
    _timerRoutine = RegisterRoutine(WaitAndDo(timerDuration, [this] {
      if (!_isCompleted && !_isFailed) HandleTimerExpired();
    }));
  }

  void HandleCloudPlacement(size_t i) {
    if (_isCompleted || _isFailed || _cloudsSnapped[i]) return;
    _cloudsSnapped[i] = true;
    Play(cloudPlaceSFX);
    if (const auto cloud = cloudDraggers[i]) {
      cloud->Deactivate();
      for (const auto& trigger : cloud->GetAllInChildren<TriggerEmitter>(Inactive::Include))
        trigger->Deactivate();
      RegisterTween(Move(cloud, cloudTargets[i]->Position(), 0.3f));
    }
    // The count rises before the test, so the fourth cloud wins with 4 > 3. Fewer than four
    // working draggers can't get there.
    if (++_cloudsPlaced > 3) HandleAllCloudsPlaced();
  }

  void HandleAllCloudsPlaced() {
    if (_isCompleted) return;
    _isCompleted = true;
    _timerRoutine.Stop();
    DisableInputs();
    sunlight1->Hide();
    sunlight2->Show();
    // A missing boat or target skips only the arrival; the win still follows.
    if (boatObject && boatTargetPosition) {
      Play(boatArriveSFX);
      RegisterTween(Move(boatObject, boatTargetPosition->Position(), boatMoveDuration));
    }
    wandaAnimator->PlayAnimation("WandaHappy");
    Complete(1);
  }

  void HandleTimerExpired() {
    _isFailed = true;
    DisableInputs();
    if (thiefObject && thiefUnderwaterTarget) {
      const float seconds =
          (thiefObject->Position() - thiefUnderwaterTarget->Position()).Length() / thiefMoveSpeed;
      RegisterTween(Move(thiefObject, thiefUnderwaterTarget->Position(), seconds)
                        .SetEase(Ease::Linear)
                        .OnComplete([this] { thiefAnimator->PlayAnimation("ManHoldingOnBoat"); }));
    }
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level74Stage3);

}  // namespace pondero
