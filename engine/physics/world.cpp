#include "engine/physics/world.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/base/shrink.h"
#include "engine/base/slab.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A shorter move in one step is a journey, and touches what lies on the way; a longer one is an
// object being put somewhere else. A dragged object makes 1 unit in a step of two frames.
constexpr float kLongestJourney = 1.25f;
// Two things that pass each other more slowly are seen by the steps themselves.
constexpr float kShortestSweep = 0.05f;
// The broad phase is given the swept bounds with this margin, which covers the skin within which
// Box2D counts two solids as touching.
constexpr float kMargin = 0.1f;
// A collider that moved by more than this beside its tween's way was moved by something else too.
constexpr float kOffTheWay = 0.01f;

using Kind = ColliderForm::Kind;

Box SweptBounds(const Box& now, Vec2 travel) {
  return now.Including(Box{now.min - travel, now.max - travel});
}

Convex Shifted(Convex convex, Vec2 by) {
  for (int i = 0; i < convex.count; ++i) convex.points[i] += by;
  return convex;
}

// Reading ahead: a step goes through every collider and object, which are too many to stay near the
// core from one step to the next.
constexpr int kCacheLine = 64;
constexpr size_t kFixturesAhead = 16, kPartsAhead = 8;

void Prefetch(const void* address, int lines) {
  for (int line = 0; line < lines; ++line)
    __builtin_prefetch(static_cast<const char*>(address) + std::ptrdiff_t{line} * kCacheLine);
}

// The lines of the object's pose, past what every owner has, and the collider when it is read.
void PrefetchParts(const Collider* collider, const Object* object, bool formKept) {
  if (!collider) return;
  if (!formKept) Prefetch(collider, 2);
  Prefetch(reinterpret_cast<const char*>(object) + kCacheLine, 2);
}

// The listeners of the collider's object, then those of its body's.
List<Ref<IContactListener>> ListenersOf(const Collider& collider) {
  auto listeners = collider.GetAll<IContactListener>();
  if (const auto body = collider.Body(); body && body->GetObject() != collider.GetObject()) {
    for (const auto& listener : body->GetAll<IContactListener>()) listeners.push_back(listener);
  }
  return listeners;
}

// Whether anything hears the fixture's contacts, looked at again only when the tree has changed.
bool IsHeard(Fixture& fixture) {
  const uint64_t version = World::TreeVersion();
  if (std::exchange(fixture.listenersSeen, version) != version)
    fixture.heard = fixture.collider && !ListenersOf(*fixture.collider).empty();
  return fixture.heard;
}

}  // namespace

bool AreOneThing(const Collider& a, const Collider& b) {
  if (a.GetObject() == b.GetObject()) return true;
  const auto body = a.Body();
  return body && body == b.Body();
}

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

std::shared_ptr<Fixture> PhysicsWorld::Add(Ref<Collider> collider) {
  // In the order in which they are made, which is the order of a step's pass over them.
  const auto fixture =
      _fixtures.emplace_back(std::allocate_shared<Fixture>(SlabAllocator<Fixture>()));
  _links.push_back({collider, collider->GetObject().Peek()});
  fixture->collider = std::move(collider);
  fixture->serial = ++_lastSerial;
  _glances.emplace_back();
  _marks.push_back({fixture->serial});
  return fixture;
}

void PhysicsWorld::Remove(Fixture& fixture) {
  ++_removals;
  fixture.removed = true;
  if (fixture.touches == 0) return;
  // Its contacts end in the order in which they began; the count tells when all are found.
  std::vector<Pair*> ending;
  for (Pair& pair : _pairs) {
    const bool its = pair.key.first == fixture.serial || pair.key.second == fixture.serial;
    if (its && pair.touching) ending.push_back(&pair);
    if (ending.size() == fixture.touches) break;
  }
  std::ranges::sort(ending, {}, &Pair::began);
  for (Pair* pair : ending) Update(*pair, false);
}

void PhysicsWorld::Step(float seconds) {
  // Most steps remove nothing, and a pass of its own over a long list would read it all once more.
  if (std::exchange(_removals, 0) > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < _fixtures.size(); ++i) {
      if (_fixtures[i]->removed) {
        _retired.push_back(std::move(_fixtures[i]));
        continue;
      }
      if (kept != i) {
        _fixtures[kept] = std::move(_fixtures[i]);
        _glances[kept] = _glances[i];
        _marks[kept] = _marks[i];
        _links[kept] = std::move(_links[i]);
      }
      ++kept;
    }
    _fixtures.resize(kept);
    _glances.resize(kept);
    _marks.resize(kept);
    _links.resize(kept);
  }
  dynamics.Step(seconds, _fixtures, settings);
  FindTravellers();

  for (size_t layer = 0; layer < _touches.size(); ++layer)
    _touches[layer] = static_cast<uint32_t>(~settings.ignores[layer].to_ulong());
  // Who is heard is known again once the tree has changed.
  const uint64_t version = World::TreeVersion();
  const bool heardKept = std::exchange(_glancesVersion, version) == version;
  // Read before the pass, in which a collider may still work out its size.
  const bool formKept =
      std::exchange(_shapeInputWrites, detail::shapeInputWrites) == detail::shapeInputWrites;
  _extents.resize(_fixtures.size());
  // From the last to the first: what moved them before the step went from the first to the last,
  // and the last that it moved are still near.
  _gone.clear();
  for (size_t i = _fixtures.size(); i-- > 0;) {
    if (i >= kPartsAhead) {
      const Link& ahead = _links[i - kPartsAhead];
      PrefetchParts(ahead.collider.Peek(), ahead.object,
                    formKept && ahead.form.kind != Kind::Other);
    }
    // Nothing has been removed since the list was swept unless a listener has run in between.
    Collider* const collider = _links[i].collider.Peek();
    if (!collider || (_removals > 0 && _fixtures[i]->removed)) {
      if (!_fixtures[i]->removed) _gone.push_back(_fixtures[i].get());
      _extents[i] = {};
      continue;
    }
    Refresh(*collider, i, formKept);
    Glance& glance = _glances[i];
    glance.heardKnown = glance.heardKnown && heardKept;
    glance.bodyKnown = glance.bodyKnown && heardKept;
    _extents[i] = {SweptBounds(glance.bounds, _marks[i].travel).Grown(kMargin), glance.layer,
                   glance.placed};
  }
  SweepTravellers();
  // A collider that is gone without having been disabled leaves as if it had been, its exits in the
  // order of the list.
  for (Fixture* fixture : std::views::reverse(_gone)) Remove(*fixture);

  FindPairs();
  SendEvents();
}

void PhysicsWorld::Refresh(Collider& collider, size_t index, bool formKept) {
  Glance& glance = _glances[index];
  Link& link = _links[index];
  Vec2& travel = _marks[index].travel;
  if (!formKept || link.form.kind == Kind::Other) link.form = collider.Form();
  glance.layer = static_cast<uint8_t>(link.object->OwnLayer());
  travel = {};
  if (link.form.kind == Kind::Other) {
    glance.isTrigger = collider.isTrigger;
    collider.GetShape(_scratch);
  } else {
    glance.isTrigger = link.form.isTrigger;
    _scratch.clear();
    const Affine& toWorld = link.object->WorldPose();
    if (HasArea(toWorld)) _scratch.push_back(ConvexOf(link.form, toWorld));
  }
  glance.changed = !std::ranges::equal(_scratch, ShapeAt(static_cast<uint32_t>(index)));
  if (!glance.changed) return;

  // Most shapes are one convex, which the glance holds; the fixture holds the others.
  if (_scratch.size() == 1) {
    if (glance.convex.count == 0) _fixtures[index]->shape.clear();
    glance.convex = _scratch.front();
  } else {
    glance.convex = {};
    _fixtures[index]->shape = _scratch;
  }
  const bool placed = std::exchange(glance.placed, !_scratch.empty());
  if (!glance.placed) return;

  const Box before = std::exchange(glance.bounds, BoundsOf(_scratch));
  const Vec2 moved = glance.bounds.Center() - before.Center();
  if (placed && moved.Length() <= kLongestJourney) travel = moved;
}

// A tween's way is a journey however long, where a move of the stage's own that long is a leap; and
// a collider shown this frame, once a tween took its object on, comes from where the tween found
// it.
void PhysicsWorld::FindTravellers() {
  _travellers.clear();
  Journeys::Take(_journeys);
  for (const Journey& journey : _journeys) {
    const Ref<Object>& object = journey.object;
    if (!object || journey.leapt || object->LocalPosition() != journey.after) continue;
    // Most tweens move things that nothing touches.
    if (!object->GetInChildren<Collider>()) continue;
    // Of its own move: the parent as it stands now.
    const Ref<Object> parent = object->Parent();
    const Vec3 from = parent ? parent->WorldPose().Point(journey.from) : journey.from;
    const Vec2 way = (object->Position() - from).XY();
    if (way.LengthSquared() < kShortestSweep * kShortestSweep) continue;
    for (const auto& collider : object->GetAllInChildren<Collider>()) {
      const auto fixture = collider->_fixture.lock();
      if (!fixture || fixture->removed) continue;
      const auto index = IndexOf(fixture->serial);
      if (!index) continue;
      const Glance& glance = _glances[*index];
      const bool own = collider->GetObject() == object;
      _travellers.push_back({*index, way, glance.placed, glance.bounds.Center(), own});
    }
  }
  // A collider whose object and whose parent were both moved goes its own object's way.
  std::ranges::stable_sort(_travellers, [](const Traveller& a, const Traveller& b) {
    return a.index != b.index ? a.index < b.index : a.own > b.own;
  });
  const auto repeated = std::ranges::unique(_travellers, {}, &Traveller::index);
  _travellers.erase(repeated.begin(), repeated.end());
}

std::optional<uint32_t> PhysicsWorld::IndexOf(uint64_t serial) const {
  const auto at = std::ranges::lower_bound(_marks, serial, {}, &Mark::serial);
  if (at == _marks.end() || at->serial != serial) return std::nullopt;
  return static_cast<uint32_t>(at - _marks.begin());
}

void PhysicsWorld::SweepTravellers() {
  for (const Traveller& traveller : _travellers) {
    const uint32_t i = traveller.index;
    const Glance& glance = _glances[i];
    if (!glance.placed || !_links[i].collider || _fixtures[i]->removed) continue;
    Vec2& travel = _marks[i].travel;
    if (traveller.placed) {
      const Vec2 moved = glance.bounds.Center() - traveller.center;
      if ((moved - traveller.journey).Length() > kOffTheWay) continue;
      travel = moved;
    } else {
      travel = traveller.journey;
    }
    _extents[i] = {SweptBounds(glance.bounds, travel).Grown(kMargin), glance.layer, glance.placed};
  }
}

// The pairs that touched go through in order of their keys, the broad phase's candidates beside
// them, so that each step's events come in that order.
void PhysicsWorld::FindPairs() {
  const size_t first = _events.size();
  _broadPhase.FindPairs(_extents, _touches, _candidates);
  _finding = true;
  const uint64_t version = World::TreeVersion();
  _unheard = std::ranges::none_of(
      _events, [&](const ContactEvent& event) { return event.heard || event.seen != version; });
  auto known = _pairs.begin();
  for (size_t c = 0, count = _candidates.size(); c < count; ++c) {
    // The second of a pair lies anywhere; the first comes in order, but with gaps.
    if (c + kFixturesAhead < count) {
      const uint32_t ahead = _candidates[c + kFixturesAhead].second;
      Prefetch(&_glances[ahead], 1);
      Prefetch(&_marks[ahead], 1);
    }
    const auto [first, second] = _candidates[c];
    const PairKey key{_marks[first].serial, _marks[second].serial};
    for (; known != _pairs.end() && known->key < key; ++known) Settle(*known, false);
    if (known != _pairs.end() && known->key == key) {
      Settle(*known, Touches(*known, first, second), &_glances[first], &_glances[second]);
      ++known;
      continue;
    }
    Pair fresh{key};
    if (!Touches(fresh, first, second)) continue;
    fresh.a = _fixtures[first];
    fresh.b = _fixtures[second];
    Settle(fresh, true, &_glances[first], &_glances[second]);
  }
  for (; known != _pairs.end(); ++known) Settle(*known, false);
  _finding = false;
  OrderByTheWay(first);
  std::swap(_pairs, _settled);
  // While what is left of them is near.
  _settled.clear();
  _unheard = false;
}

// Keeps the pair only while it touches.
void PhysicsWorld::Settle(Pair& pair, bool touches, Glance* a, Glance* b) {
  Update(pair, touches, a, b);
  if (pair.touching) _settled.push_back(std::move(pair));
}

std::span<const Convex> PhysicsWorld::ShapeAt(uint32_t index) const {
  const Glance& glance = _glances[index];
  if (glance.convex.count == 0) return _fixtures[index]->shape;
  return {&glance.convex, 1};
}

// Whether two fixtures that are apart now, as they were a step ago, met on the way.
bool PhysicsWorld::PassedThrough(uint32_t a, uint32_t b) {
  const Vec2 back = _marks[b].travel - _marks[a].travel;
  if (back.LengthSquared() < kShortestSweep * kShortestSweep) return false;
  if (!SweptBounds(_glances[a].bounds, _marks[a].travel)
           .Overlaps(SweptBounds(_glances[b].bounds, _marks[b].travel)))
    return false;
  const auto impact = Sweep(ShapeAt(a), back, ShapeAt(b));
  // A cast stops a little short, so it also finds what was merely close when the move began, and
  // what the move only came within a hair of, as a rug's corner carried past a robot's: whether
  // that was met would hang on how the frames fell into steps.
  return impact && (1 - impact->fraction) * back.Length() > kShortestSweep / 2 &&
         MeetsOnTheWay(ShapeAt(a), back, ShapeAt(b));
}

bool PhysicsWorld::Touches(Pair& pair, uint32_t first, uint32_t second) {
  const Glance &a = _glances[first], &b = _glances[second];
  const bool overlapped = std::exchange(pair.overlapping, false);
  if (!settings.LayersTouch(a.layer, b.layer)) return false;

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
    pair.overlapping = a.bounds.Overlaps(b.bounds) && Overlap(ShapeAt(first), ShapeAt(second));
  if (pair.touching) return pair.overlapping;

  return (pair.overlapping || PassedThrough(first, second)) && !AreOneThing(first, second);
}

// Nearly every collider has no body, and then only its object makes it one with another. A step
// goes on to read what each has only for the pairs that begin to touch, whose colliders and objects
// lie anywhere; what the first's body is rests on the tree alone, as does who is heard.
bool PhysicsWorld::AreOneThing(uint32_t a, uint32_t b) {
  if (_links[a].object == _links[b].object) return true;
  Glance& glance = _glances[a];
  if (!glance.bodyKnown) {
    glance.bodiless = !_links[a].collider->Body();
    glance.bodyKnown = true;
  }
  return !glance.bodiless && engine::AreOneThing(*_links[a].collider, *_links[b].collider);
}

void PhysicsWorld::Update(Pair& pair, bool touches, Glance* a, Glance* b) {
  const bool touched = std::exchange(pair.touching, touches);
  const Audience audience = pair.passing ? Audience::Passers : Audience::All;
  if (touched && touches) {
    // A pass that ends as the player takes one of the two, or that the player's hand meets, is
    // the player's doing: the contact begins now for those who did not hear it. One that ends
    // at rest, touching something, brought nothing there, also when the thing is taken later.
    if (pair.passing && !pair.cameToRest && !Passes(pair)) {
      pair.cameToRest = !IsHeld(*pair.a) && !IsHeld(*pair.b);
      if (!pair.cameToRest) {
        pair.passing = false;
        Queue(pair, Phase::Enter, a, b, Audience::Others);
      }
    }
    Queue(pair, Phase::Stay, a, b, audience);
  } else if (touches) {
    ++pair.a->touches;
    ++pair.b->touches;
    pair.began = ++_pairsBegun;
    pair.passing = !pair.collision && Passes(pair);
    Queue(pair, Phase::Enter, a, b, pair.passing ? Audience::Passers : Audience::All,
          _finding ? std::optional(WhenOnTheWay(pair, true)) : std::nullopt);
  } else if (touched) {
    --pair.a->touches;
    --pair.b->touches;
    Queue(pair, Phase::Exit, a, b, audience,
          _finding ? std::optional(WhenOnTheWay(pair, false)) : std::nullopt);
  }
}

// Each side's event as it receives it, the normal of a collision pointing away from it.
void PhysicsWorld::Queue(const Pair& pair, Phase phase, Glance* a, Glance* b, Audience audience,
                         std::optional<float> when) {
  auto reversed = pair.collision;
  if (reversed) reversed->normal = -reversed->normal;
  Queue(*pair.a, *pair.b, a, phase, reversed, audience, when);
  Queue(*pair.b, *pair.a, b, phase, pair.collision, audience, when);
}

// A fast mover meets what lies on its way in turn: by when the one, as the other sees it, first
// touched it on the way from where the step found it, or last touched it on the way to where it
// leaves it.
float PhysicsWorld::WhenOnTheWay(const Pair& pair, bool began) const {
  const auto a = IndexOf(pair.key.first), b = IndexOf(pair.key.second);
  if (!a || !b) return 0;
  const Vec2 way = _marks[*a].travel - _marks[*b].travel;
  if (way.LengthSquared() < kShortestSweep * kShortestSweep) return 0;
  const auto mover = ShapeAt(*a), obstacle = ShapeAt(*b);
  if (mover.empty() || obstacle.empty()) return 0;
  if (began) {
    // Most shapes are one convex, and this is asked for every enter.
    Convex one;
    Shape many;
    if (mover.size() == 1) {
      one = Shifted(mover.front(), -way);
    } else {
      for (const Convex& convex : mover) many.push_back(Shifted(convex, -way));
    }
    const std::span<const Convex> before = many.empty() ? std::span(&one, 1) : many;
    if (Overlap(before, obstacle)) return 0;
    const auto impact = Sweep(before, way, obstacle);
    return impact ? impact->fraction : 1;
  }
  const auto impact = Sweep(mover, -way, obstacle);
  return impact ? 1 - impact->fraction : 0;
}

// Only the enters and exits of the step change places, each taking the place of another; the rest
// keep theirs. Those met at once, as two fields with one edge in common are, within what a cast
// can tell apart, keep the order of their keys.
void PhysicsWorld::OrderByTheWay(size_t first) {
  constexpr float kAtOnce = 1e-3f;  // of the step
  std::vector<size_t> places;
  for (size_t i = first; i < _events.size(); ++i)
    if (_events[i].when) places.push_back(i);
  if (places.size() < 2) return;
  std::vector<std::pair<float, size_t>> order;  // when, and the place in the queue
  order.reserve(places.size());
  for (const size_t place : places) order.emplace_back(*_events[place].when, place);
  std::ranges::stable_sort(order, {}, &std::pair<float, size_t>::first);
  for (auto start = order.begin(); start != order.end();) {
    auto end = std::next(start);
    while (end != order.end() && end->first - std::prev(end)->first < kAtOnce) ++end;
    std::ranges::sort(start, end, {}, &std::pair<float, size_t>::second);
    start = end;
  }
  std::vector<ContactEvent> timed;
  timed.reserve(places.size());
  for (const auto& [when, place] : order) timed.push_back(_events[place]);
  for (size_t i = 0; i < places.size(); ++i) _events[places[i]] = timed[i];
}

// Every event is queued, heard or not, as a listener that hears an earlier one may give a listener
// to the receiver of a later one; unless nothing before it can.
void PhysicsWorld::Queue(Fixture& receiver, Fixture& other, Glance* glance, Phase phase,
                         const std::optional<Impact>& collision, Audience audience,
                         std::optional<float> when) {
  // A glance is taken of a fixture that is there, and is only given in the step that took it.
  if (!glance && receiver.removed) return;
  bool heard = false;
  if (glance && glance->heardKnown) {
    heard = glance->heard;
  } else {
    heard = IsHeard(receiver);
    // The glance keeps it for the steps to come while the tree stays as it is.
    if (glance && World::TreeVersion() == _glancesVersion) {
      glance->heardKnown = true;
      glance->heard = heard;
    }
  }
  // One told later on the way may yet come before one queued after it, which a listener of it may
  // come to hear.
  const bool later = when && *when > 0;
  if (!heard && !later && _unheard) return;
  _unheard = _unheard && !heard && !later;
  _events.push_back(
      {phase, heard, audience, World::TreeVersion(), &receiver, &other, collision, when});
}

void PhysicsWorld::LetPass(Ref<Object> object, bool passing) {
  std::erase_if(_passers, [&](const Ref<Object>& passer) { return !passer || passer == object; });
  if (passing && object) _passers.push_back(std::move(object));
}

void PhysicsWorld::Hold(Ref<Object> object, bool held) {
  std::erase_if(_holders, [&](const Ref<Object>& holder) { return !holder || holder == object; });
  if (held && object) _holders.push_back(std::move(object));
}

namespace {

// Whether the fixture's object, or one that it is a part of, is listed.
bool IsUnder(const Fixture& fixture, std::vector<Ref<Object>>& listed) {
  if (listed.empty() || !fixture.collider) return false;
  std::erase_if(listed, [](const Ref<Object>& object) { return !object; });
  for (Ref<Object> object = fixture.collider->GetObject(); object; object = object->Parent()) {
    if (std::ranges::find(listed, object) != listed.end()) return true;
  }
  return false;
}

}  // namespace

// Only asked of a pair that begins to touch or passes, and only while something passes.
bool PhysicsWorld::IsLetPass(const Fixture& fixture) { return IsUnder(fixture, _passers); }

bool PhysicsWorld::IsHeld(const Fixture& fixture) { return IsUnder(fixture, _holders); }

bool PhysicsWorld::Passes(const Pair& pair) {
  return (IsLetPass(*pair.a) && !IsHeld(*pair.b)) || (IsLetPass(*pair.b) && !IsHeld(*pair.a));
}

bool PhysicsWorld::IsTelling(const Object& object) const {
  return std::ranges::any_of(_telling, [&](const Ref<Collider>& side) {
    for (Ref<Object> at = side ? side->GetObject() : Ref<Object>(); at; at = at->Parent()) {
      if (at.Peek() == &object) return true;
    }
    return false;
  });
}

List<Ref<Collider>> PhysicsWorld::Contacts(const Fixture& fixture, bool hearsPassers) const {
  List<Ref<Collider>> others;
  if (fixture.touches == 0) return others;
  for (const Pair& pair : _pairs) {
    if (!pair.touching || pair.collision || (pair.passing && !hearsPassers)) continue;
    const Fixture* other = pair.a.get() == &fixture   ? pair.b.get()
                           : pair.b.get() == &fixture ? pair.a.get()
                                                      : nullptr;
    if (other && other->IsPresent()) others.push_back(other->collider);
  }
  return others;
}

size_t PhysicsWorld::Trim() {
  if (_sending) return 0;
  dynamics.Trim();
  return _broadPhase.Trim() + ShrinkToFit(_fixtures, _extents, _glances, _marks, _links,
                                          _candidates, _pairs, _settled, _events, _retired, _gone,
                                          _scratch, _journeys, _travellers);
}

void PhysicsWorld::SendEvents() {
  if (std::exchange(_sending, true)) return;
  // By index and by copy: a listener that hides something adds its exits to the end.
  for (size_t i = 0; i < _events.size(); ++i) {
    const ContactEvent event = _events[i];
    if (event.heard || event.seen != World::TreeVersion()) Send(event);
  }
  _events.clear();
  _retired.clear();
  _sending = false;
}

void PhysicsWorld::Send(const ContactEvent& event) {
  if (!IsHeard(*event.receiver)) return;
  const Ref<Collider>& receiver = event.receiver->collider;
  const Ref<Collider>& other = event.other->collider;
  if (!receiver || !other) return;
  // Only an enter is owed to a side that something has hidden since the step.
  if (event.phase != Phase::Enter && !receiver->IsActiveInHierarchy()) return;

  const auto told = std::exchange(_telling, {receiver, other});
  const ScopeExit restore([&] { _telling = told; });
  for (const auto& listener : ListenersOf(*receiver)) {
    if (!listener) continue;
    if (event.audience == Audience::Passers && !listener->HearsPassers()) continue;
    if (event.audience == Audience::Others && listener->HearsPassers()) continue;
    Guarded([&] {
      if (!event.collision) {
        if (event.phase == Phase::Enter) return listener->OnTriggerEnter(other);
        if (event.phase == Phase::Stay) return listener->OnTriggerStay(other);
        return listener->OnTriggerExit(other);
      }
      const Collision collision{other, receiver, event.collision->point, event.collision->normal};
      if (event.phase == Phase::Enter) return listener->OnCollisionEnter(collision);
      if (event.phase == Phase::Stay) return listener->OnCollisionStay(collision);
      return listener->OnCollisionExit(collision);
    });
  }
}

}  // namespace engine
