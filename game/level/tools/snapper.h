#pragma once

#include "game/level/tools/dragger.h"
#include "game/level/tools/trigger_emitter.h"

namespace pondero {

// Snaps an object onto a target and ends its drag, the moment it touches the target in the drag.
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
  void OnEntered(const SnapConfigs& config, const Ref<Collider>& entering);
  void Snap(const SnapConfigs& config);
  void Place(const SnapConfigs& config);

  bool _snapping = false;
};

}  // namespace pondero
