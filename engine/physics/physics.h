#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/base/list.h"
#include "engine/physics/collider.h"

namespace engine::Physics {

// Bit n stands for layer n.
using LayerMask = uint32_t;
// Colliders on this layer touch others, but the pointer and plain queries pass through them.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask kDefaultLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

inline constexpr Vec2 kDefaultGravity{0, -9.81f};

struct CastHit {
  Ref<Collider> collider;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // travelled before the touch
};

// Queries see every enabled collider where it is now. Results come nearest the viewer (lowest z)
// first, then in the order in which the colliders appeared.
List<Ref<Collider>> OverlapPoint(Vec2 point, LayerMask layers = kDefaultLayers);
List<Ref<Collider>> OverlapCircle(Vec2 center, float radius, LayerMask layers = kDefaultLayers);
List<Ref<Collider>> OverlapBox(Box box, LayerMask layers = kDefaultLayers);
// Without the colliders of its own object or body.
List<Ref<Collider>> OverlapCollider(Ref<Collider> collider, LayerMask layers = kDefaultLayers);

// What lies in the way, nearest first. What the start is already inside does not count.
List<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                      LayerMask layers = kDefaultLayers);
List<CastHit> Cast(Ref<Collider> collider, Vec2 direction, float distance,
                   LayerMask layers = kDefaultLayers);

Vec2 Gravity();
void SetGravity(Vec2 gravity);
// At first every layer touches every layer.
void SetLayersTouch(int a, int b, bool touch);
// Default gravity and layer matrix. Each level begins with this.
void ResetSettings();

// While set, what the object or anything beneath it begins to touch, of triggers, is heard only by
// the listeners that hear passers (IContactListener::HearsPassers), also when it ends: a thing on
// its way somewhere, such as home, touches nothing that it meets there. It ends with the object.
void LetPass(Ref<Object> object, bool passing);
// While set, the object and anything beneath it is in the player's hand: what it meets counts,
// also a thing that is let pass, since meeting it is the player's doing; and what a thing touches
// in passing begins for the other listeners when it is taken again on its way. It ends with the
// object.
void Hold(Ref<Object> object, bool held);
// Whether a listener is being told of a contact of a collider on the object or beneath it, as a
// stage that takes a thing as it arrives somewhere.
bool IsTelling(const Ref<Object>& object);

// Moves the bodies, finds the contacts and sends their events. The frame loop calls it.
void Step(float seconds);
// Between scenes: gives back the room that the steps of a busier one kept, and tells the bytes.
size_t Trim();

}  // namespace engine::Physics
