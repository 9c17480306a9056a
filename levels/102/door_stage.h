#pragma once

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A door with a loose part that goes back into its place. Let go near enough, the part snaps in
// and stays for good; further off, it slides back to where it was.
class Level102DoorStage : public Stage {
 protected:
  Ref<Dragger> doorDragger;
  Ref<Object> doorSnapPoint;
  float doorSnapTolerance = 0.2f;
  FIELDS(Stage, doorDragger, doorSnapPoint, doorSnapTolerance)

  bool isDoorSnapped = false;

  void ListenToDoorPart() {
    doorDragger->autoResetPositionOnRelease = false;
    On(doorDragger->onDragEnded, [this] { HandleDoorDragEnded(); });
  }

  // What else the stage does once the part is in.
  virtual void OnDoorSnapped() = 0;

 private:
  static constexpr float kLetGoInVain = 0.05f;

  void HandleDoorDragEnded() {
    if (isDoorSnapped) return;
    if (IsWithinSnapTolerance()) {
      SnapDoor();
      return;
    }
    const bool moved = Distance(doorDragger->LocalPosition().XY(),
                                doorDragger->InitialPosition().XY()) > kLetGoInVain;
    doorDragger->ResetPosition(true, true);
    if (moved && IsPlaying()) Refuse(doorDragger);
  }

  // Only across the door counts: x and y.
  bool IsWithinSnapTolerance() const {
    return Distance(doorDragger->Position().XY(), doorSnapPoint->Position().XY()) <=
           doorSnapTolerance;
  }

  void SnapDoor() {
    isDoorSnapped = true;
    doorDragger->CancelResetPositionAnimation(false);
    doorDragger->SetParent(doorSnapPoint);
    doorDragger->SetLocalPosition({});
    doorDragger->SetScale(doorSnapPoint->Scale());
    doorDragger->Deactivate();
    OnDoorSnapped();
  }
};

}  // namespace pondero
