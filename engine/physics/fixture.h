#pragma once

#include <bitset>
#include <memory>

#include "engine/physics/physics.h"

namespace engine {

// What the physics knows of a collider from the moment it is enabled until it is disabled. A step
// reads none of it but for the pairs that touch or change: the world keeps what it reads of every
// fixture (its collider, bounds, travel and most shapes) in lists of its own.
struct Fixture {
  bool IsPresent() const { return !removed && collider; }

  // How many pairs it touches in: a removal looks for them only then. First, so that it shares a
  // line with the counts of the fixture's shared record, which a pair that begins or ends to touch
  // changes as well.
  uint32_t touches = 0;
  Ref<Collider> collider;
  uint64_t listenersSeen = 0;
  bool removed = false;
  // Whether a listener hears the collider's contacts, as of that version of the scene tree.
  bool heard = false;
  uint8_t layer = 0;  // of a solid, as of the last step

  uint64_t serial = 0;  // rises with each fixture, and orders the events
  Shape shape;          // as of the last step, when it is more than one convex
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
