#pragma once

#include <bitset>
#include <memory>

#include "engine/physics/physics.h"

namespace engine {

// What the physics knows of a collider from the moment it is enabled until it is disabled. What a
// step reads of it comes first.
struct Fixture {
  bool IsPresent() const { return !removed && collider; }

  Ref<Collider> collider;
  uint64_t serial = 0;  // rises with each fixture, and orders the events
  bool removed = false;

  // As of the last step.
  bool isTrigger = true;
  bool changed = true;
  bool placed = false;  // in the broad phase, unless the shape is empty
  // Whether a listener hears the collider's contacts, as of that version of the scene tree.
  bool heard = false;
  uint8_t layer = 0;
  uint64_t listenersSeen = 0;
  Box bounds;
  Vec2 travel;  // since the step before; zero after a leap
  Shape shape;

  // Made at the first touch, so that a step reads fewer lines of each fixture.
  std::unique_ptr<std::vector<std::weak_ptr<Fixture>>> touching;
  // Where the collider and its object lie: only ever prefetched.
  const void* colliderAddress = nullptr;
  const void* objectAddress = nullptr;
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
