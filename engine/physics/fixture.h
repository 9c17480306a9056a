#pragma once

#include <bitset>
#include <memory>

#include "engine/physics/physics.h"

namespace engine {

// What the physics knows of a collider from the moment it is enabled until it is disabled.
struct Fixture : std::enable_shared_from_this<Fixture> {
  bool IsPresent() const { return !removed && collider; }

  Ref<Collider> collider;
  uint64_t serial = 0;  // rises with each fixture, and orders the events
  bool removed = false;

  // As of the last step.
  bool isTrigger = true;
  bool changed = true;
  int layer = 0;
  int proxy = -1;  // in the broad phase, unless the shape is empty
  Box bounds;
  Box room;     // the broad phase's box: the swept bounds, with room to move in
  Vec2 travel;  // since the step before; zero after a leap
  Shape shape;

  std::vector<std::weak_ptr<Fixture>> touching;
  // The other side of each of its pairs in the world, so that known pairs are found at once.
  std::vector<Fixture*> neighbours;
};

// The serials of two fixtures, the lower first.
using PairKey = std::pair<uint64_t, uint64_t>;

struct PhysicsSettings {
  bool LayersTouch(const Fixture& a, const Fixture& b) const { return !ignores[a.layer][b.layer]; }

  Vec2 gravity = Physics::kDefaultGravity;
  std::array<std::bitset<32>, 32> ignores;
};

}  // namespace engine
