#pragma once

#include "game/level/tools/dragger.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero {

// Snaps an object onto a target and ends its drag. One in the player's hand snaps once its middle
// is over the target, or when it is let go touching it: carried past one target on its way to
// another, it leaves the first be. One moved otherwise snaps the moment it touches.
class Snapper : public ToolBase {
 public:
  struct SnapConfigs {
    Ref<TriggerEmitter> triggerEmitter;  // the target
    OptionalRef<Collider>
        overriddenTriggerCollider;    // what must touch it, if not the object itself
    OptionalRef<Object> targetPoint;  // else the target, plus the offset
    Vec3 positionOffset;
    Vec3 rotation;
    Vec3 scale;
    bool keepRotationSame = false;
    bool keepScaleSame = true;
    bool useTargetPointRotation = false;
    bool useTargetPointScale = false;
    bool checkIsDragging = true;
    bool deactivateTriggerEmitterOnSnap = true;
    bool deactivateDraggerOnSnap = true;
    bool setParentOnSnap = false;
    RECORD_FIELDS(triggerEmitter, overriddenTriggerCollider, targetPoint, positionOffset, rotation,
                  scale, keepRotationSame, keepScaleSame, useTargetPointRotation,
                  useTargetPointScale, checkIsDragging, deactivateTriggerEmitterOnSnap,
                  deactivateDraggerOnSnap, setParentOnSnap)
  };

  List<SnapConfigs> snapConfigs;
  FIELDS(ToolBase, snapConfigs)

  Event<Ref<TriggerEmitter>> onSnapped;

  Ref<Dragger> GetDragger() const { return Get<Dragger>(); }
  // Switches the dragger and the targets on again, for another snap.
  void ActivateRelatedElements();

  void OnLoaded(const DataNode& source) override { Require<Dragger>(*this, source); }
  void OnCreate() override;

 private:
  void OnEntered(int target, const Ref<Collider>& entering);
  void OnDragged();
  void OnLetGo();
  // Of the targets entered in this drag, the nearest under the object's middle, or else touching
  // it; -1 if none.
  int Nearest(bool touching) const;
  List<Ref<Collider>> OwnColliders(const SnapConfigs& config) const;
  void Snap(const SnapConfigs& config);
  void Place(const SnapConfigs& config);

  // Entered while held in this drag: one it lay on when picked up is not brought there.
  std::vector<bool> _entered;
  // The target that it touched in the last frame held: the drag's end is told after the object
  // may have been sent home.
  int _touched = -1;
  bool _snapping = false;
  Subscription _letGo;
};

}  // namespace pondero
