#include "game/level/tools/trigger_emitter.h"

#include <algorithm>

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
        TellEnter(other);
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
  if (IsActive()) TellEnter(other);
}

void TriggerEmitter::TellEnter(const Ref<Collider>& other) {
  onTriggerEnter2D(other);
  // Who began to listen as it was told, as the next step that its coming set off, heard it.
  std::erase_if(_told, [&](const Told& told) { return !told.other || told.other == other; });
  _told.push_back({other, onTriggerEnter2D.Subscribed()});
}

void TriggerEmitter::TellLetGo(const Ref<Collider>& other) {
  if (!IsActive() || !IsActiveInHierarchy()) return;
  const auto told = std::ranges::find_if(_told, [&](const Told& t) { return t.other == other; });
  if (told == _told.end() || told->subscribed == onTriggerEnter2D.Subscribed()) return;
  if (!Contacts().Contains(other)) return;
  TellEnter(other);
}

void TriggerEmitter::OnTriggerStay(Ref<Collider> other) {
  if (IsActive()) onTriggerStay2D(other);
}

void TriggerEmitter::OnTriggerExit(Ref<Collider> other) {
  std::erase_if(_told, [&](const Told& told) { return !told.other || told.other == other; });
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
