#pragma once

#include <vector>

#include "engine/physics/dynamics.h"
#include "engine/physics/fixture.h"

class b2BroadPhase;

namespace engine {

// Every enabled collider, and who touches whom. Box2D reports nothing between bodies that are not
// dynamic, which is nearly all of ours, so the overlaps are found here, with its tree and its shape
// tests. Game code uses physics.h.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  std::shared_ptr<Fixture> Add(Ref<Collider> collider);
  void Remove(Fixture& fixture);
  // Oldest first, with some that have been removed since the last step.
  const std::vector<std::shared_ptr<Fixture>>& Fixtures() const { return _fixtures; }

  void Step(float seconds);
  void SendEvents();

  // The broad phase's callback.
  void AddPair(void* first, void* second);

  PhysicsSettings settings;
  Dynamics dynamics;

 private:
  enum class Phase { Enter, Stay, Exit };

  // Two fixtures that are near each other.
  struct Pair {
    PairKey key;
    std::shared_ptr<Fixture> a, b;
    bool near = true;
    bool touching = false;
    bool overlapping = false;         // touching, and not just in passing
    std::optional<Impact> collision;  // for two solids; its normal points from a to b
  };

  // A pair that the broad phase has just reported, and that is not known yet.
  struct Found {
    PairKey key;
    Fixture *a, *b;
  };

  struct ContactEvent {
    Phase phase;
    Ref<Collider> receiver, other;
    std::optional<Impact> collision;
  };

  void Refresh(Fixture& fixture);
  void FindPairs();
  void DropFarPairs();
  static bool AreNear(const Pair& pair);
  bool Touches(Pair& pair);
  void Update(Pair& pair, bool touches);
  void Queue(const Pair& pair, Phase phase);
  static void Send(const ContactEvent& event);

  std::unique_ptr<b2BroadPhase> _broadPhase;
  std::vector<std::shared_ptr<Fixture>> _fixtures;
  std::vector<Pair> _pairs;  // by key
  std::vector<Found> _found;
  std::vector<ContactEvent> _events;
  Shape _scratch;
  uint64_t _lastSerial = 0;
  bool _sending = false;
};

// On one object, or on one body.
bool AreOneThing(const Collider& a, const Collider& b);

}  // namespace engine
