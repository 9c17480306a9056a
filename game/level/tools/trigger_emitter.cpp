#include "game/level/tools/trigger_emitter.h"

#include "engine/base/seam.h"

namespace pondero {

REGISTER_COMPONENT(TriggerEmitter);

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
