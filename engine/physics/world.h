#pragma once

#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/fixture.h"

namespace engine {

// Every enabled collider, and who touches whom. Box2D reports nothing between bodies that are not
// dynamic, which is nearly all of ours, so the overlaps are found here, with a broad phase of our
// own and Box2D's shape tests. Game code uses physics.h.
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

  PhysicsSettings settings;
  Dynamics dynamics;

 private:
  enum class Phase { Enter, Stay, Exit };

  // Two fixtures that touch, or touched until one of them went.
  struct Pair {
    PairKey key;
    std::shared_ptr<Fixture> a, b;
    bool touching = false;
    bool overlapping = false;         // touching, and not just in passing
    std::optional<Impact> collision;  // for two solids; its normal points from a to b
  };

  // The fixtures stay in memory until the events that name them are sent.
  struct ContactEvent {
    Phase phase;
    bool heard;  // as of that version of the scene tree
    uint64_t seen;
    Fixture *receiver, *other;
    std::optional<Impact> collision;
  };

  void Refresh(Fixture& fixture);
  void FindPairs();
  void Settle(Pair& pair, bool touches);
  bool Touches(Pair& pair, const Fixture& a, const Fixture& b);
  void Update(Pair& pair, bool touches);
  void Queue(const Pair& pair, Phase phase);
  static void Send(const ContactEvent& event);

  BroadPhase _broadPhase;
  std::vector<std::shared_ptr<Fixture>> _fixtures;
  std::vector<Extent> _extents;  // by fixture
  std::vector<uint64_t> _serials;
  std::vector<Candidate> _candidates;
  std::vector<Pair> _pairs, _settled;  // by key
  std::vector<ContactEvent> _events;
  std::vector<std::shared_ptr<Fixture>> _retired;
  Shape _scratch;
  uint64_t _lastSerial = 0;
  size_t _removals = 0;  // since the last step
  bool _sending = false;
};

// On one object, or on one body.
bool AreOneThing(const Collider& a, const Collider& b);

}  // namespace engine
