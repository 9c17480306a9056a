#include "engine/physics/world.h"

#include <box2d/b2_broad_phase.h>

#include "engine/base/log.h"
#include "engine/physics/box2d_math.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A shorter move in one step is a journey, and touches what lies on the way; a longer one is an
// object being put somewhere else. A dragged object makes 1 unit in a step of two frames.
constexpr float kLongestJourney = 1.25f;
// Two things that pass each other more slowly are seen by the steps themselves.
constexpr float kShortestSweep = 0.05f;
// The broad phase is given the swept bounds with this margin, and keeps a box larger still, so that
// small moves need no change there. Bounds inside the box it has, and not far smaller, are not even
// passed on.
constexpr float kMargin = 0.2f, kSlack = 1;

Box SweptBounds(const Fixture& fixture) {
  const Box& now = fixture.bounds;
  return now.Including(Box{now.min - fixture.travel, now.max - fixture.travel});
}

// Whether two fixtures that are apart now, as they were a step ago, met on the way.
bool PassedThrough(const Fixture& a, const Fixture& b) {
  const Vec2 back = b.travel - a.travel;
  if (back.LengthSquared() < kShortestSweep * kShortestSweep) return false;
  if (!SweptBounds(a).Overlaps(SweptBounds(b))) return false;
  const auto impact = Sweep(a.shape, back, b.shape);
  // A cast stops a little short, so it also finds what was merely close when the move began.
  return impact && (1 - impact->fraction) * back.Length() > kShortestSweep / 2;
}

bool Encloses(const Box& outer, const Box& inner) {
  return outer.Contains(inner.min) && outer.Contains(inner.max);
}

PairKey KeyOf(const Fixture& a, const Fixture& b) { return std::minmax(a.serial, b.serial); }

void Forget(Fixture& fixture, const Fixture& other) {
  std::erase_if(fixture.touching, [&](const auto& entry) { return entry.lock().get() == &other; });
}

}  // namespace

bool AreOneThing(const Collider& a, const Collider& b) {
  if (a.GetObject() == b.GetObject()) return true;
  const auto body = a.Body();
  return body && body == b.Body();
}

PhysicsWorld::PhysicsWorld() : _broadPhase(std::make_unique<b2BroadPhase>()) {}
PhysicsWorld::~PhysicsWorld() = default;

std::shared_ptr<Fixture> PhysicsWorld::Add(Ref<Collider> collider) {
  const auto fixture = _fixtures.emplace_back(std::make_shared<Fixture>());
  fixture->collider = std::move(collider);
  fixture->serial = ++_lastSerial;
  return fixture;
}

void PhysicsWorld::Remove(Fixture& fixture) {
  fixture.removed = true;
  if (fixture.proxy >= 0) _broadPhase->DestroyProxy(std::exchange(fixture.proxy, -1));
  for (const auto& entry : std::vector(fixture.touching)) {
    const PairKey key = KeyOf(fixture, *entry.lock());
    Update(*std::ranges::lower_bound(_pairs, key, {}, &Pair::key), false);
  }
}

void PhysicsWorld::Step(float seconds) {
  std::erase_if(_fixtures, [&](const auto& fixture) {
    if (!fixture->removed && !fixture->collider) Remove(*fixture);
    return fixture->removed;
  });
  dynamics.Step(seconds, _fixtures, settings);
  for (const auto& fixture : _fixtures) Refresh(*fixture);

  FindPairs();
  for (Pair& pair : _pairs) {
    pair.near = AreNear(pair);
    Update(pair, pair.near && Touches(pair));
  }
  DropFarPairs();
  SendEvents();
}

void PhysicsWorld::Refresh(Fixture& fixture) {
  Collider& collider = *fixture.collider;
  fixture.isTrigger = collider.isTrigger;
  fixture.layer = collider.Layer();
  fixture.travel = {};
  collider.GetShape(_scratch);
  fixture.changed = _scratch != fixture.shape;
  if (!fixture.changed) return;

  fixture.shape = _scratch;
  if (fixture.shape.empty()) return _broadPhase->DestroyProxy(std::exchange(fixture.proxy, -1));

  const Box before = std::exchange(fixture.bounds, BoundsOf(fixture.shape));
  const Vec2 travel = fixture.bounds.Center() - before.Center();
  if (fixture.proxy >= 0 && travel.Length() <= kLongestJourney) fixture.travel = travel;

  const Box swept = SweptBounds(fixture);
  if (fixture.proxy >= 0 && Encloses(fixture.room, swept) &&
      Encloses(swept.Grown(kSlack), fixture.room))
    return;
  const Box wanted = swept.Grown(kMargin);
  const b2AABB box{ToBox2d(wanted.min), ToBox2d(wanted.max)};
  if (fixture.proxy < 0) {
    fixture.proxy = _broadPhase->CreateProxy(box, &fixture);
  } else {
    _broadPhase->MoveProxy(fixture.proxy, box, ToBox2d(fixture.travel));
  }
  const b2AABB& room = _broadPhase->GetFatAABB(fixture.proxy);
  fixture.room = {FromBox2d(room.lowerBound), FromBox2d(room.upperBound)};
}

// The broad phase reports every neighbour of each box that it has moved, so most pairs are known.
void PhysicsWorld::AddPair(void* first, void* second) {
  auto* a = static_cast<Fixture*>(first);
  auto* b = static_cast<Fixture*>(second);
  if (a->serial > b->serial) std::swap(a, b);
  if (std::ranges::find(a->neighbours, b) == a->neighbours.end())
    _found.push_back({KeyOf(*a, *b), a, b});
}

void PhysicsWorld::FindPairs() {
  _broadPhase->UpdatePairs(this);
  if (_found.empty()) return;
  std::ranges::sort(_found, {}, &Found::key);
  const auto repeated = std::ranges::unique(_found, {}, &Found::key);
  _found.erase(repeated.begin(), repeated.end());

  const auto known = std::ssize(_pairs);
  for (const Found& found : _found) {
    found.a->neighbours.push_back(found.b);
    found.b->neighbours.push_back(found.a);
    _pairs.push_back({found.key, found.a->shared_from_this(), found.b->shared_from_this()});
  }
  _found.clear();
  std::ranges::inplace_merge(_pairs, _pairs.begin() + known, {}, &Pair::key);
}

void PhysicsWorld::DropFarPairs() {
  std::erase_if(_pairs, [](const Pair& pair) {
    if (pair.near) return false;
    std::erase(pair.a->neighbours, pair.b.get());
    std::erase(pair.b->neighbours, pair.a.get());
    return true;
  });
}

// By the broad phase's own boxes, as the fixtures keep them.
bool PhysicsWorld::AreNear(const Pair& pair) {
  return pair.a->proxy >= 0 && pair.b->proxy >= 0 && pair.a->room.Overlaps(pair.b->room);
}

bool PhysicsWorld::Touches(Pair& pair) {
  const Fixture &a = *pair.a, &b = *pair.b;
  const bool overlapped = std::exchange(pair.overlapping, false);
  if (!settings.LayersTouch(a, b)) return false;

  // A contact that changes from one kind to the other ends first.
  const bool solid = !a.isTrigger && !b.isTrigger;
  if (pair.touching && solid != pair.collision.has_value()) return false;
  if (solid) {
    const auto collision = dynamics.CollisionOf(pair.key);
    if (collision) pair.collision = collision;
    return collision.has_value();
  }

  pair.collision.reset();
  pair.overlapping = overlapped && !a.changed && !b.changed;
  if (!pair.overlapping)
    pair.overlapping = a.bounds.Overlaps(b.bounds) && Overlap(a.shape, b.shape);
  if (pair.touching) return pair.overlapping;

  return (pair.overlapping || PassedThrough(a, b)) && !AreOneThing(*a.collider, *b.collider);
}

void PhysicsWorld::Update(Pair& pair, bool touches) {
  const bool touched = std::exchange(pair.touching, touches);
  if (touched && touches) {
    Queue(pair, Phase::Stay);
  } else if (touches) {
    pair.a->touching.push_back(pair.b);
    pair.b->touching.push_back(pair.a);
    Queue(pair, Phase::Enter);
  } else if (touched) {
    Forget(*pair.a, *pair.b);
    Forget(*pair.b, *pair.a);
    Queue(pair, Phase::Exit);
  }
}

void PhysicsWorld::Queue(const Pair& pair, Phase phase) {
  auto reversed = pair.collision;
  if (reversed) reversed->normal = -reversed->normal;
  if (!pair.a->removed) _events.push_back({phase, pair.a->collider, pair.b->collider, reversed});
  if (!pair.b->removed)
    _events.push_back({phase, pair.b->collider, pair.a->collider, pair.collision});
}

void PhysicsWorld::SendEvents() {
  if (std::exchange(_sending, true)) return;
  // By index and by copy: a listener that hides something adds its exits to the end.
  for (size_t i = 0; i < _events.size(); ++i) Send(ContactEvent(_events[i]));
  _events.clear();
  _sending = false;
}

void PhysicsWorld::Send(const ContactEvent& event) {
  if (!event.receiver || !event.other) return;
  // Only an enter is owed to a side that something has hidden since the step.
  if (event.phase != Phase::Enter && !event.receiver->IsActiveInHierarchy()) return;

  auto listeners = event.receiver->GetAll<IContactListener>();
  if (const auto body = event.receiver->Body();
      body && body->GetObject() != event.receiver->GetObject()) {
    for (const auto& listener : body->GetAll<IContactListener>()) listeners.push_back(listener);
  }
  for (const auto& listener : listeners) {
    if (!listener) continue;
    Guarded([&] {
      if (!event.collision) {
        if (event.phase == Phase::Enter) return listener->OnTriggerEnter(event.other);
        if (event.phase == Phase::Stay) return listener->OnTriggerStay(event.other);
        return listener->OnTriggerExit(event.other);
      }
      const Collision collision{event.other, event.receiver, event.collision->point,
                                event.collision->normal};
      if (event.phase == Phase::Enter) return listener->OnCollisionEnter(collision);
      if (event.phase == Phase::Stay) return listener->OnCollisionStay(collision);
      return listener->OnCollisionExit(collision);
    });
  }
}

}  // namespace engine
