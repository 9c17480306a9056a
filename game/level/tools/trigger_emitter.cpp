#include "game/level/tools/trigger_emitter.h"

#include "engine/base/seam.h"
#include "game/level/tools/dragger.h"

namespace pondero {

REGISTER_COMPONENT(TriggerEmitter);

void TriggerEmitter::Activate() {
  const bool was = IsActive();
  ColliderTool::Activate();
  if (was || !IsActiveInHierarchy()) return;
  // What the player held over it while it was off was never told: it is told at the end of the
  // frame, while it is still held there, so that the stage that switched it on goes on
  // undisturbed. What merely lies on it is the scene's doing, not the player's, and is let be.
  List<Ref<Collider>> touching = Contacts();
  std::erase_if(touching,
                [](const Ref<Collider>& other) { return !IsDragged(other->GetObject()); });
  if (touching.empty()) return;
  WaitAndDoEndOfFrame([this, touching] {
    const List<Ref<Collider>> still = Contacts();
    for (const Ref<Collider>& other : touching) {
      if (IsActive() && other && IsDragged(other->GetObject()) && still.Contains(other))
        onTriggerEnter2D(other);
    }
  });
}

List<Ref<Collider>> TriggerEmitter::Contacts() const {
  List<Ref<Collider>> touching;
  for (const Ref<Collider>& own : GetAll<Collider>()) {
    if (!own->IsEnabled()) continue;
    const List<Ref<Collider>> others = own->Contacts(hearsWayHome);
    touching.insert(touching.end(), others.begin(), others.end());
  }
  return touching;
}

void TriggerEmitter::OnTriggerEnter(Ref<Collider> other) {
  if (IsActive()) onTriggerEnter2D(other);
}

void TriggerEmitter::OnTriggerStay(Ref<Collider> other) {
  if (IsActive()) onTriggerStay2D(other);
}

void TriggerEmitter::OnTriggerExit(Ref<Collider> other) {
  if (ReportsExits()) onTriggerExit2D(other);
}

void TriggerEmitter::OnCollisionEnter(const Collision& collision) {
  if (IsActive()) onCollisionEnter2D(collision);
}

void TriggerEmitter::OnCollisionStay(const Collision& collision) {
  if (IsActive()) onCollisionStay2D(collision);
}

void TriggerEmitter::OnCollisionExit(const Collision& collision) {
  if (ReportsExits()) onCollisionExit2D(collision);
}

bool TriggerEmitter::ReportsExits() const {
  return IsActive() && !Seam<ISceneTeardown>().IsUnloadingScene();
}

}  // namespace pondero
