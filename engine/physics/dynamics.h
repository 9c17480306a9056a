#pragma once

#include <map>
#include <span>

#include "engine/physics/fixture.h"

namespace engine {

// The Box2D side of the physics: mirrors the rigid bodies and the solid colliders, steps them and
// moves their objects. Triggers never come here.
class Dynamics {
 public:
  Dynamics();
  ~Dynamics();

  void Add(Ref<Rigidbody> rigidbody);
  void Remove(const Ref<Rigidbody>& rigidbody);

  void Step(float seconds, std::span<const std::shared_ptr<Fixture>> fixtures,
            const PhysicsSettings& settings);
  // Where two solids touched in the last step. The normal points from the first to the second.
  std::optional<Impact> CollisionOf(PairKey pair) const;
  // With nothing mirrored, Box2D's world starts afresh: its allocator keeps every block that it
  // has handed out for as long as the world lives.
  void Trim();

 private:
  struct Body;
  struct Solid;
  struct State;

  static void Push(Body& body, float seconds);
  static void Pull(Body& body);
  void MirrorSolids(std::span<const std::shared_ptr<Fixture>> fixtures);
  void CollectCollisions();

  std::unique_ptr<State> _state;
  std::map<PairKey, Impact> _collisions;
};

}  // namespace engine
