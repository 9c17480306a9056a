#pragma once

#include <memory>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

// Small things that stages and screens do to objects.
namespace pondero {

// Hides the first and shows the other, which with `copyTransform` first takes over its place, its
// angles and its local scale.
void ReplaceWith(Ref<Object> first, Ref<Object> other, bool copyTransform = false);
// Raised by ReplaceWith, with the first and the other: what took the place of a thing the player
// played with is what became of it, for a game that keeps track of that.
inline IsolatedEvent<Ref<Object>, Ref<Object>> onReplaced;

// Listens to the next raising of an event only.
template <class... Args, class Listener>
Subscription AddListenerOnce(const Owner& owner, Event<Args...>& event, Listener listener) {
  const auto subscription = std::make_shared<Subscription>();
  return *subscription = owner.On(event, [subscription, listener](Args... args) {
    subscription->Cancel();
    if constexpr (std::is_invocable_v<const Listener&, Args...>) {
      return listener(args...);
    } else {
      return listener();
    }
  });
}

// Points the object's x axis at a target. Returns the object.
Ref<Object> LookAt2D(Ref<Object> object, Vec3 targetPosition, float angleOffset = 0);
// The same by at most `step` radians.
Ref<Object> LookAt2DWithStepping(Ref<Object> object, Vec3 targetPosition, float step);
// The same for a body, which turns in the next physics step.
void LookAt2D(Rigidbody& body, Vec2 targetPosition, std::optional<float> step = {});

// The angles at which a picture that faces right looks at a target and stays upright. With
// `setRotation` the object is first flipped to the target's side, and then given those angles.
Vec3 LookAt2D(Ref<Object> object, Vec3 targetPosition, bool& isLookingRight,
              bool setRotation = false);

Ref<Object> PickRandomChild(const Ref<Object>& parent);
int GetActiveSelfChildCount(const Ref<Object>& parent);
int GetActiveInHierarchyChildCount(const Ref<Object>& parent);
// Its index among the siblings that are switched on.
int GetActiveSiblingIndex(const Ref<Object>& object);

}  // namespace pondero
