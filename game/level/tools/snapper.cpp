/*
 * Waits for a collider to enter one of the configured targets, then ends the drag and puts the
 * object in place. OnEntered decides whether the contact counts, Snap stops whatever still moves
 * the object, and Place sets its position, rotation and scale. Listeners are told last, when the
 * object is already on the target.
 */
#include "game/level/tools/snapper.h"

namespace pondero {

REGISTER_COMPONENT(Snapper);

void Snapper::OnCreate() {
  ToolBase::OnCreate();
  for (int i = 0; i < snapConfigs.Count(); ++i) {
    if (const auto& collider = snapConfigs[i].overriddenTriggerCollider) collider->isTrigger = true;
    // Captures the index and looks the config up when the trigger fires.
    On(snapConfigs[i].triggerEmitter->onTriggerEnter2D,
       [this, i](Ref<Collider> entering) { OnEntered(snapConfigs[i], entering); });
  }
}

void Snapper::ActivateRelatedElements() {
  GetDragger()->Activate();
  for (const SnapConfigs& config : snapConfigs)
    if (config.triggerEmitter) config.triggerEmitter->Activate();
}

void Snapper::OnEntered(const SnapConfigs& config, const Ref<Collider>& entering) {
  if (!IsActive() || _snapping || (config.checkIsDragging && !GetDragger()->IsDragging())) return;
  // With an overriding collider only that one counts, otherwise any collider on this object.
  const Ref<Collider> only = config.overriddenTriggerCollider;
  if (only ? entering != only : entering->GetObject() != GetObject()) return;
  Snap(config);
}

void Snapper::Snap(const SnapConfigs& config) {
  // Ending the drag tells of it, and that must not snap it a second time.
  _snapping = true;
  const auto dragger = GetDragger();
  // A snap may find the object on its way home, which would carry it off the target.
  dragger->CancelResetPositionAnimation();
  if (config.deactivateDraggerOnSnap) {
    dragger->Deactivate();
  } else {
    dragger->CancelDrag();
  }
  _snapping = false;
  // Until ActivateRelatedElements switches it on again.
  if (config.deactivateTriggerEmitterOnSnap) config.triggerEmitter->Deactivate();
  Place(config);
  onSnapped(config.triggerEmitter);
}

void Snapper::Place(const SnapConfigs& config) {
  const Ref<Object> point = config.targetPoint;
  // Without a target point, the parent, rotation and scale options that refer to it have no
  // effect.
  const bool parented = point && config.setParentOnSnap;
  if (parented) {
    // The parent comes first, because the zero position and angles below are relative to it.
    SetParent(point);
    SetLocalPosition({});
  } else {
    SetPosition(point ? point->Position()
                      : config.triggerEmitter->Position() + config.positionOffset);
  }

  if (point && config.useTargetPointRotation) {
    parented ? SetLocalAngles({}) : SetAngles(point->Angles());
  } else if (!config.keepRotationSame) {
    SetAngles(config.rotation);
  }

  if (point && config.useTargetPointScale) {
    // Under the point as parent, a local scale of 1 already takes on the point's scale.
    SetScale(parented ? Vec3::All(1) : point->Scale());
  } else if (!config.keepScaleSame) {
    SetScale(config.scale);
  }
}

}  // namespace pondero
