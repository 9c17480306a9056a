#include "game/level/tools/snapper.h"

namespace pondero {

REGISTER_COMPONENT(Snapper);

void Snapper::OnCreate() {
  ToolBase::OnCreate();
  for (int i = 0; i < snapConfigs.Count(); ++i) {
    if (const auto& collider = snapConfigs[i].overriddenTriggerCollider) collider->isTrigger = true;
    On(snapConfigs[i].triggerEmitter->onTriggerEnter2D,
       [this, i](Ref<Collider> entering) { OnEntered(i, entering); });
  }
  const auto dragger = GetDragger();
  On(dragger->onDrag, [this] { OnDragged(); });
  On(dragger->onDragStarted, [this, dragger] {
    _entered.assign(snapConfigs.size(), false);
    _touched = -1;
    // Let go touching a target, it snaps once the others have heard of the drag's end, as a snap
    // while held follows the end that it causes: so it listens anew, last, at each drag's start.
    _letGo.Cancel();
    _letGo = On(dragger->onDragEnded, [this] { OnLetGo(); });
  });
}

void Snapper::ActivateRelatedElements() {
  GetDragger()->Activate();
  for (const SnapConfigs& config : snapConfigs)
    if (config.triggerEmitter) config.triggerEmitter->Activate();
}

void Snapper::OnEntered(int target, const Ref<Collider>& entering) {
  const auto dragger = GetDragger();
  const SnapConfigs& config = snapConfigs[target];
  if (!IsActive() || _snapping || (config.checkIsDragging && !dragger->IsDragging())) return;
  const Ref<Collider> only = config.overriddenTriggerCollider;
  if (only ? entering != only : entering->GetObject() != GetObject()) return;
  // One moved otherwise snaps at the touch; one in the player's hand, once it is brought there.
  if (!dragger->IsDragging()) return Snap(config);
  if (target < static_cast<int>(_entered.size())) _entered[target] = true;
  OnDragged();
}

void Snapper::OnDragged() {
  _touched = -1;
  if (!IsActive() || _snapping || !GetDragger()->IsDragging()) return;
  if (const int over = Nearest(false); over >= 0) return Snap(snapConfigs[over]);
  _touched = Nearest(true);
}

void Snapper::OnLetGo() {
  _letGo.Cancel();
  const int touched = std::exchange(_touched, -1);
  if (!IsActive() || _snapping || touched < 0 || touched >= snapConfigs.Count()) return;
  const SnapConfigs& config = snapConfigs[touched];
  if (config.triggerEmitter && config.triggerEmitter->IsActive()) Snap(config);
}

int Snapper::Nearest(bool touching) const {
  int best = -1;
  float nearest = 0;
  for (int i = 0; i < snapConfigs.Count(); ++i) {
    const SnapConfigs& config = snapConfigs[i];
    if (i >= static_cast<int>(_entered.size()) || !_entered[i] || !config.triggerEmitter ||
        !config.triggerEmitter->IsActive())
      continue;
    for (const Ref<Collider>& own : OwnColliders(config)) {
      if (!own->IsActiveAndEnabled()) continue;
      const Vec2 middle = own->Bounds().Center();
      for (const Ref<Collider>& target : config.triggerEmitter->GetAll<Collider>()) {
        if (!target->IsActiveAndEnabled()) continue;
        if (!(touching ? own->IsTouching(target) : target->OverlapPoint(middle))) continue;
        const float distance = Distance(middle, target->Bounds().Center());
        if (best < 0 || distance < nearest) best = i, nearest = distance;
      }
    }
  }
  return best;
}

List<Ref<Collider>> Snapper::OwnColliders(const SnapConfigs& config) const {
  if (const Ref<Collider> only = config.overriddenTriggerCollider) return {only};
  return GetAll<Collider>();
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
  if (config.deactivateTriggerEmitterOnSnap) config.triggerEmitter->Deactivate();
  Place(config);
  onSnapped(config.triggerEmitter);
}

void Snapper::Place(const SnapConfigs& config) {
  const Ref<Object> point = config.targetPoint;
  const bool parented = point && config.setParentOnSnap;
  if (parented) {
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
    SetScale(parented ? Vec3::All(1) : point->Scale());
  } else if (!config.keepScaleSame) {
    SetScale(config.scale);
  }
}

}  // namespace pondero
