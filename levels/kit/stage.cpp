#include "levels/kit/stage.h"

namespace pondero {

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              ContactListener listener) {
  return On(target->onTriggerEnter2D, [=, tag = std::string(tag)](const Ref<Collider>& other) {
    if (other && other->HasTag(tag) && (!dragged || IsDragged(other))) listener(other);
  });
}

Subscription Stage::OnEnterIf(const Ref<TriggerEmitter>& target, std::string_view tag, bool dragged,
                              std::function<void()> listener) {
  return OnEnterIf(target, tag, dragged, [=](const Ref<Collider>&) { listener(); });
}

}  // namespace pondero
