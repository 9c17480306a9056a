/*
 * Take reuses the most recently returned object, or makes one when no spare is left.
 */
#include "game/extras/flights/object_pool.h"

namespace pondero {

Ref<Object> ObjectPool::Take() {
  Ref<Object> object;
  // Spares destroyed in the meantime read as empty and are dropped on the way.
  for (; !object && !_spares.empty(); _spares.pop_back()) object = _spares.back();
  if (!object) {
    object = _make();
    for (const auto& graphic : object->GetAllInChildren<Graphic>(Inactive::Include))
      graphic->SetTakesHits(false);
  }
  object->Show();
  object->SetAsLastSibling();
  return object;
}

void ObjectPool::Return(Ref<Object>& object) {
  if (!object) return;
  object->Hide();
  object->SetScale(1);
  _spares.push_back(std::exchange(object, {}));
}

}  // namespace pondero
