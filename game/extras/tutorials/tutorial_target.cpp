/*
 * Keeps a global list of the enabled targets and finds them by id. Enabling appends and disabling
 * removes, so the list is in order of enabling and the first match wins.
 */
#include "game/extras/tutorials/tutorial_target.h"

#include "engine/base/global.h"

namespace pondero {

REGISTER_COMPONENT(TutorialTarget);

using Registry = List<Ref<TutorialTarget>>;

Ref<TutorialTarget> TutorialTarget::Attach(const Ref<Object>& host, std::string_view targetId,
                                           Ref<Object> area) {
  if (!host || !host->Get<Rect>()) {
    Log::Error("Tutorial target {} cannot mark {}: a target needs a rect transform.", targetId,
               host ? host->Name() : "a missing object");
    return {};
  }
  // A bad area costs only the lift: the target is still attached, and LiftArea falls back to the
  // control.
  if (area && !host->IsInside(area)) {
    Log::Error("Tutorial target {} cannot lift {} for {}: the lift area must hold the control.",
               targetId, area->Name(), host->Name());
    area = nullptr;
  }
  // Attaching again to the same host overwrites its id and area.
  const auto target = host->GetOrAdd<TutorialTarget>();
  target->id = targetId;
  target->liftArea = area;
  return target;
}

Ref<TutorialTarget> TutorialTarget::Find(std::string_view targetId) {
  return Find(targetId, Global<Registry>());
}

Ref<TutorialTarget> TutorialTarget::Find(std::string_view targetId, const Registry& candidates) {
  if (targetId.empty()) return {};
  for (const Ref<TutorialTarget>& target : candidates) {
    if (target && target->IsActiveAndEnabled() && target->id == targetId) return target;
  }
  return {};
}

Ref<Object> TutorialTarget::LiftArea() const {
  // Checked again, because the public field can be set without Attach and the hierarchy can change
  // later.
  if (liftArea && IsInside(liftArea)) return liftArea;
  return GetObject();
}

void TutorialTarget::OnEnable() { Global<Registry>().push_back(this); }
void TutorialTarget::OnDisable() { Global<Registry>().Remove(this); }

}  // namespace pondero
