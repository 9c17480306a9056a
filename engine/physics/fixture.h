#pragma once

#include <bitset>
#include <memory>

#include "engine/physics/physics.h"

namespace engine {

// What the physics knows of a collider from the moment it is enabled until it is disabled. What a
// step reads of every fixture comes first, and fits in the cache line that it shares with the count
// of its shared pointer; the world keeps its bounds, travel and most shapes in lists of its own.
struct Fixture {
  bool IsPresent() const { return !removed && collider; }

  Ref<Collider> collider;
  // Where the collider and its object lie: only ever prefetched.
  const void* colliderAddress = nullptr;
  const void* objectAddress = nullptr;
  uint64_t listenersSeen = 0;
  bool removed = false;

  // As of the last step.
  bool isTrigger = true;
  bool changed = true;
  bool placed = false;  // in the broad phase, unless the shape is empty
  // Whether a listener hears the collider's contacts, as of that version of the scene tree.
  bool heard = false;
  uint8_t layer = 0;

  uint64_t serial = 0;  // rises with each fixture, and orders the events
  Shape shape;          // as of the last step, when it is more than one convex
  // Made at the first touch.
  std::unique_ptr<std::vector<std::weak_ptr<Fixture>>> touching;
};

// The serials of two fixtures, the lower first.
using PairKey = std::pair<uint64_t, uint64_t>;

struct PhysicsSettings {
  bool LayersTouch(const Fixture& a, const Fixture& b) const {
    return LayersTouch(a.layer, b.layer);
  }
  bool LayersTouch(uint8_t a, uint8_t b) const { return !ignores[a][b]; }

  Vec2 gravity = Physics::kDefaultGravity;
  std::array<std::bitset<32>, 32> ignores;
};

}  // namespace engine
