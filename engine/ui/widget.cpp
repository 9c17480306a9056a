/*
 * Registers two widget components and tells whether an object may be used, by walking up its
 * parents until a group forbids it.
 */
#include "engine/ui/widget.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(Clip);

bool CanvasGroup::AllowsInteraction(Ref<Object> object) {
  for (; object; object = object->Parent()) {
    const Ref<CanvasGroup> group = object->Get<CanvasGroup>();
    // A disabled group forbids nothing.
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
