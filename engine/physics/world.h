#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/fixture.h"
#include "engine/tween/journeys.h"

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
  // Gives back the room that a busier scene left in the lists, keeping what they hold; the bytes
  // of the lists' own. Not while events are being sent.
  size_t Trim();
  void LetPass(Ref<Object> object, bool passing);
  void Hold(Ref<Object> object, bool held);
  // Whether the contact whose listeners are being called is of a collider on the object or beneath
  // it.
  bool IsTelling(const Object& object) const;
  // The other sides of the fixture's trigger contacts, as of the last step: Collider::Contacts.
  List<Ref<Collider>> Contacts(const Fixture& fixture, bool hearsPassers) const;

  PhysicsSettings settings;
  Dynamics dynamics;

 private:
  enum class Phase { Enter, Stay, Exit };
  // Who hears an event: a contact that passes is heard only by the listeners that hear passers,
  // and one that stops passing begins for the others.
  enum class Audience { All, Passers, Others };

  // Two fixtures that touch, or touched until one of them went.
  struct Pair {
    PairKey key;
    std::shared_ptr<Fixture> a, b;
    uint64_t began = 0;  // rises with each pair that begins to touch
    bool touching = false;
    bool overlapping = false;  // touching, and not just in passing
    bool passing = false;      // began while one of the two was let pass, and the other not held
    bool cameToRest = false;   // passing still, the pass having ended with neither in hand
    std::optional<Impact> collision;  // for two solids; its normal points from a to b
  };

  // What a step keeps of each fixture, beside the list of them: the pass over the fixtures reads
  // and writes these in order, and the pass over the pairs reads them rather than the fixtures,
  // the second of a pair lying anywhere.
  struct alignas(64) Glance {
    // The shape as of the last step, when it is one convex; with no points it is the fixture's.
    Convex convex;
    Box bounds;
    uint8_t layer = 0;
    bool isTrigger = true, changed = true;
    bool placed = false;  // in the broad phase, unless the shape is empty
    // Whether a listener hears the fixture, and whether it has no body, when that is known as of
    // the tree's version at the last step.
    bool heardKnown = false, heard = false;
    bool bodyKnown = false, bodiless = false;
  };
  static_assert(sizeof(Glance) == 64);
  struct Mark {
    uint64_t serial = 0;
    Vec2 travel;  // since the step before; zero after a leap
  };
  // Where the pass over the fixtures finds each collider and its object, so that it reads nothing
  // of the fixture itself, and what the collider's shape is made from, so that while no collider's
  // shape input is written it reads nothing of a box, capsule or circle but whether it is alive.
  struct Link {
    Ref<Collider> collider;
    const Object* object = nullptr;
    ColliderForm form;  // as of the last step
  };

  // The fixtures stay in memory until the events that name them are sent.
  struct ContactEvent {
    Phase phase;
    bool heard;  // as of that version of the scene tree
    Audience audience;
    uint64_t seen;
    Fixture *receiver, *other;
    std::optional<Impact> collision;
    std::optional<float> when;  // of an enter or exit of a step, on the way through it
  };

  // A fixture of an object that a tween took along its way since the last step, as it was then.
  struct Traveller {
    uint32_t index;
    Vec2 journey;
    bool placed;
    Vec2 center;
    bool own;  // the collider is on the object that the tween moved, not beneath it
  };

  // `formKept` tells whether no shape input has been written since the last step.
  void Refresh(Collider& collider, size_t index, bool formKept);
  void FindTravellers();
  void SweepTravellers();
  // When on the way through the step the pair began or stopped to touch, from 0 to 1.
  float WhenOnTheWay(const Pair& pair, bool began) const;
  // The enters and exits queued from `first` on, in the order in which they came in the step.
  void OrderByTheWay(size_t first);
  void FindPairs();
  // By the glances at the two, when the pair is among the broad phase's.
  void Settle(Pair& pair, bool touches, Glance* a = nullptr, Glance* b = nullptr);
  bool Touches(Pair& pair, uint32_t a, uint32_t b);
  // AreOneThing() of two fixtures by their indices, which reads neither while the first is known
  // to have no body.
  bool AreOneThing(uint32_t a, uint32_t b);
  bool PassedThrough(uint32_t a, uint32_t b);
  bool IsLetPass(const Fixture& fixture);
  bool IsHeld(const Fixture& fixture);
  // Whether a pair passes: one of the two is let pass, and the other is not in the player's hand.
  bool Passes(const Pair& pair);
  // Of the fixture with that index, by its glance.
  std::span<const Convex> ShapeAt(uint32_t index) const;
  void Update(Pair& pair, bool touches, Glance* a = nullptr, Glance* b = nullptr);
  void Queue(const Pair& pair, Phase phase, Glance* a, Glance* b, Audience audience,
             std::optional<float> when = {});
  void Queue(Fixture& receiver, Fixture& other, Glance* glance, Phase phase,
             const std::optional<Impact>& collision, Audience audience, std::optional<float> when);
  // The index of the fixture with that serial, if it is in the list.
  std::optional<uint32_t> IndexOf(uint64_t serial) const;
  void Send(const ContactEvent& event);

  BroadPhase _broadPhase;
  LayerTouches _touches{};  // as of this step
  std::vector<std::shared_ptr<Fixture>> _fixtures;
  std::vector<Extent> _extents;  // by fixture
  // Each by fixture, kept beside it.
  std::vector<Glance> _glances;
  std::vector<Mark> _marks;
  std::vector<Link> _links;
  std::vector<Candidate> _candidates;
  std::vector<Pair> _pairs, _settled;  // by key
  std::vector<ContactEvent> _events;
  std::vector<Journey> _journeys;
  std::vector<Traveller> _travellers;
  bool _finding = false;  // the pairs of a step are being settled
  std::vector<std::shared_ptr<Fixture>> _retired;
  std::vector<Fixture*> _gone;  // in this step, with their colliders
  std::vector<Ref<Object>> _passers, _holders;
  Shape _scratch;
  uint64_t _lastSerial = 0, _pairsBegun = 0;
  uint64_t _glancesVersion = 0;    // the tree's, as of which the glances know who is heard
  uint64_t _shapeInputWrites = 0;  // as of the last step
  size_t _removals = 0;            // since the last step
  bool _sending = false;
  std::array<Ref<Collider>, 2> _telling;  // the two sides of the contact being told
  // While set, no event in the queue can run a listener, and none will run before it is sent: an
  // event that nobody hears now cannot come to be heard, and is left out.
  bool _unheard = false;
};

// On one object, or on one body.
bool AreOneThing(const Collider& a, const Collider& b);

}  // namespace engine
