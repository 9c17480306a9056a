/*
 * Keeps a Box2D world in line with the scene and carries the results back. Each step pushes the
 * rigid bodies' poses and speeds into their mirrors, rebuilds the solids that changed, lets Box2D
 * move everything, pulls the new poses out and notes which solids touch. The order matters: shapes
 * are stored in the space of their host, so the hosts must stand where their objects are before
 * the shapes are compared. The fixtures' serials link the solids, the collisions and later
 * lookups.
 */
#include "engine/physics/dynamics.h"

#include <box2d/box2d.h>

#include "engine/physics/box2d_math.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D rejects shapes with shorter sides, and smaller changes of a shape are only rounding.
constexpr float kSmallest = 4 * b2_linearSlop;

// The pointer is set in MirrorSolids and holds because the Solid that owns the part shares
// ownership of the fixture.
const Fixture& FixtureOf(b2Fixture* part) {
  return *reinterpret_cast<const Fixture*>(part->GetUserData().pointer);
}

struct LayerFilter : b2ContactFilter {
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return settings.LayersTouch(FixtureOf(a), FixtureOf(b));
  }

  PhysicsSettings settings;
};

// Tells whether a solid can keep its Box2D parts. Points taken to the world and back into a
// turning host differ by rounding; without the tolerance such solids would be rebuilt again and
// again, and their contacts would start anew.
bool AreAlike(const Shape& a, const Shape& b) {
  return std::ranges::equal(a, b, [](const Convex& p, const Convex& q) {
    constexpr float kRounding = 1e-3f;
    for (int i = 0; i < p.count; ++i)
      if (Distance(p.points[i], q.points[i]) > kRounding) return false;
    return p.count == q.count && std::abs(p.radius - q.radius) < kRounding;
  });
}

bool HasArea(const Convex& polygon) {
  for (int i = 0; i < polygon.count; ++i) {
    const Vec2 a = polygon.points[i];
    const Vec2 side = polygon.points[(i + 1) % polygon.count] - a;
    const Vec2 beyond = polygon.points[(i + 2) % polygon.count] - a;
    // The side has length 1 here, so the cross product is the distance of the corner after next
    // from the side's line. With Box2D's stock slop of 0.005 the limit is 0.02, and a strip 0.01
    // thick is left out.
    if (std::abs(Cross(side.Normalized(), beyond)) < kSmallest) return false;
  }
  return true;
}

// Calls `use` with the Box2D shapes that make up `convex`.
void ForEachPart(const Convex& convex, const std::function<void(const b2Shape&)>& use) {
  const Vec2 a = convex.points[0], b = convex.points[1];
  if (convex.radius > 0) {
    b2CircleShape cap;
    cap.m_radius = convex.radius;
    for (int i = 0; i < convex.count; ++i) {
      cap.m_p = ToBox2d(convex.points[i]);
      use(cap);
    }
    // A capsule is two caps and the rectangle between them. Ends at (-1, 0) and (1, 0) with radius
    // 0.5 give a rectangle from (-1, -0.5) to (1, 0.5). It has radius 0, so the call goes to the
    // polygon branch and no deeper.
    const Vec2 side = (b - a).Normalized().Rotated(90) * convex.radius;
    if (convex.count == 2) ForEachPart({{a - side, b - side, b + side, a + side}, 4}, use);
  } else if (convex.count == 2 && Distance(a, b) > kSmallest) {
    b2EdgeShape edge;
    edge.SetTwoSided(ToBox2d(a), ToBox2d(b));
    use(edge);
  } else if (convex.count > 2 && HasArea(convex)) {
    b2Vec2 corners[4];
    // All four slots are converted, even for a triangle; Set reads only the first `count`.
    std::ranges::transform(convex.points, corners, ToBox2d);
    b2PolygonShape polygon;
    polygon.Set(corners, convex.count);
    use(polygon);
  }
}

// The shapes decide how the mass is spread, the body how much of it there is.
void SetMass(b2Body& body, float mass) {
  b2MassData data;
  body.GetMassData(&data);
  if (body.GetType() != b2_dynamicBody || mass <= 0 || data.mass == mass) return;
  // The inertia is scaled with the mass: if the shapes give mass 4 and inertia 2, a wanted mass of
  // 1 makes it 0.5. A body without mass, or with its rotation frozen, gets none, which also avoids
  // a division by zero.
  data.I *= data.mass > 0 && !body.IsFixedRotation() ? mass / data.mass : 0;
  data.mass = mass;
  body.SetMassData(&data);
}

}  // namespace

struct Dynamics::Body {
  Ref<Rigidbody> rigidbody;
  b2Body* mirror = nullptr;
  // Where the last step left the object. Anywhere else, it has been put by hand.
  Vec2 position;
  float angle = 0;
};

// One solid collider as Box2D knows it. Box2D owns the parts, and they die with their host, so
// Clear may be called only while the host lives.
struct Dynamics::Solid {
  void Clear() {
    for (b2Fixture* part : std::exchange(parts, {})) host->DestroyFixture(part);
  }

  std::shared_ptr<Fixture> fixture;
  b2Body* host = nullptr;
  int layer = 0;
  Shape shape;  // in the host's space
  std::vector<b2Fixture*> parts;
};

struct Dynamics::State {
  State() {
    world.SetContactFilter(&filter);
    // Every body is then simulated in each step; a sleeping one would not notice a change of
    // gravity.
    world.SetAllowSleeping(false);
    const b2BodyDef still;
    ground = world.CreateBody(&still);
  }

  // Declared before the world, which keeps a pointer to it, so that it is destroyed after the
  // world.
  LayerFilter filter;
  b2World world{b2Vec2(0, 0)};
  b2Body* ground;  // hosts the solids that have no body
  std::vector<Body> bodies;
  std::map<uint64_t, Solid> solids;  // by serial
};

Dynamics::Dynamics() : _state(std::make_unique<State>()) {}
// Defined here because State is complete only in this place, and the unique_ptr needs that to
// delete it.
Dynamics::~Dynamics() = default;

void Dynamics::Add(Ref<Rigidbody> rigidbody) {
  b2BodyDef definition;
  definition.bullet = true;
  // The mirror starts at the origin with angle 0, as `position` and `angle` do, so the first Push
  // moves it if the object stands elsewhere.
  _state->bodies.push_back({std::move(rigidbody), _state->world.CreateBody(&definition)});
}

void Dynamics::Remove(const Ref<Rigidbody>& rigidbody) {
  const auto body = std::ranges::find(_state->bodies, rigidbody, &Body::rigidbody);
  if (body == _state->bodies.end()) return;
  _state->world.DestroyBody(body->mirror);
  // DestroyBody has already freed the parts, so these solids are dropped without Clear.
  std::erase_if(_state->solids,
                [&](const auto& entry) { return entry.second.host == body->mirror; });
  _state->bodies.erase(body);
}

void Dynamics::Step(float seconds, std::span<const std::shared_ptr<Fixture>> fixtures,
                    const PhysicsSettings& settings) {
  _collisions.clear();
  // Solids alone never start the mirroring: until a body is added, nothing could be moved by them.
  if (_state->bodies.empty() && _state->solids.empty()) return;

  _state->filter.settings = settings;
  _state->world.SetGravity(ToBox2d(settings.gravity));
  for (Body& body : _state->bodies) Push(body, seconds);
  MirrorSolids(fixtures);
  // Adding or destroying parts makes Box2D work out the mass again from the shapes, so the wanted
  // mass is set after MirrorSolids.
  for (Body& body : _state->bodies) SetMass(*body.mirror, body.rigidbody->mass);
  _state->world.Step(seconds, kVelocityIterations, kPositionIterations);
  for (Body& body : _state->bodies) Pull(body);
  CollectCollisions();
}

void Dynamics::Push(Body& body, float seconds) {
  const Rigidbody& source = *body.rigidbody;
  b2Body& mirror = *body.mirror;
  const Vec2 position = source.Position();
  const float angle = source.Angle();
  // Pull stored what the object itself reported, so an exact comparison finds only moves made
  // since then.
  if (position != body.position || angle != body.angle)
    mirror.SetTransform(ToBox2d(position), angle * kDegToRad);
  body.position = position;
  body.angle = angle;

  const auto& to = source._destination;
  const auto& turnTo = source._destinationAngle;
  mirror.SetType(source.type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody);
  mirror.SetFixedRotation(source.freezeRotation);
  mirror.SetGravityScale(to ? 0 : source.gravityScale);
  mirror.SetLinearDamping(to ? 0 : source.damping);
  mirror.SetAngularDamping(turnTo ? 0 : source.angularDamping);
  // On the way to a destination, gravity and damping are off and the speed is what arrives in one
  // step: 0.5 units in 0.02 seconds is 25 units a second.
  mirror.SetLinearVelocity(ToBox2d(to ? (*to - position) / seconds : source.velocity));
  const float spin = turnTo ? DeltaAngle(angle, *turnTo) / seconds : source.angularVelocity;
  mirror.SetAngularVelocity(spin * kDegToRad);
}

void Dynamics::Pull(Body& body) {
  Rigidbody& target = *body.rigidbody;
  const b2Body& mirror = *body.mirror;
  // A destination lasts for one step. The speed of that trip is not copied, so the body's own
  // `velocity` outlives it.
  if (!std::exchange(target._destination, {}))
    target.velocity = FromBox2d(mirror.GetLinearVelocity());
  if (!std::exchange(target._destinationAngle, {}))
    target.angularVelocity = mirror.GetAngularVelocity() * kRadToDeg;

  // What has not moved is left alone, so that it gathers no rounding errors.
  const Vec2 position = FromBox2d(mirror.GetPosition());
  if (Distance(position, body.position) > 1e-5f)
    target.SetPosition(Vec3(position).WithZ(target.Position().z));
  const float angle = mirror.GetAngle() * kRadToDeg;
  if (std::abs(DeltaAngle(body.angle, angle)) > 1e-3f) target.SetAngle(angle);
  // Read back from the object, not from Box2D: the way through its transform may round, and Push
  // would take the difference for a move by hand.
  body.position = target.Position();
  body.angle = target.Angle();
}

void Dynamics::MirrorSolids(std::span<const std::shared_ptr<Fixture>> fixtures) {
  // Solids whose collider has gone or become a trigger leave first, as the loop below skips those
  // and would never clean them up.
  for (auto entry = _state->solids.begin(); entry != _state->solids.end();) {
    const Fixture& fixture = *entry->second.fixture;
    const bool gone = !fixture.IsPresent() || fixture.collider->isTrigger;
    if (gone) entry->second.Clear();
    entry = gone ? _state->solids.erase(entry) : std::next(entry);
  }

  Shape shape;
  for (const auto& fixture : fixtures) {
    if (!fixture->IsPresent()) continue;
    Collider& collider = *fixture->collider;
    if (collider.isTrigger) continue;
    // Without a mirrored body above it, the collider is fixed to the ground.
    const auto body = std::ranges::find(_state->bodies, collider.Body(), &Body::rigidbody);
    b2Body* host = body == _state->bodies.end() ? _state->ground : body->mirror;
    collider.GetShape(shape);
    for (Convex& convex : shape)
      for (Vec2& point : convex.points) point = FromBox2d(host->GetLocalPoint(ToBox2d(point)));

    // A new entry has no host, so it fails the comparison below and gets built.
    Solid& solid = _state->solids[fixture->serial];
    fixture->layer = static_cast<uint8_t>(collider.Layer());
    // The comparison is with the shape last built, so slow changes add up until they count. A new
    // layer rebuilds too, since Box2D asks the filter when a contact is made, not in each step.
    if (solid.host == host && solid.layer == fixture->layer && AreAlike(solid.shape, shape))
      continue;
    // The parts must go before the assignment, which forgets their pointers.
    solid.Clear();
    solid = {fixture, host, fixture->layer, shape};

    b2FixtureDef definition;
    // With density 1 the mass follows the area; SetMass then scales it to the body's.
    definition.density = 1;
    definition.friction = collider.friction;
    definition.restitution = collider.bounciness;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(fixture.get());
    for (const Convex& convex : shape) {
      ForEachPart(convex, [&](const b2Shape& part) {
        definition.shape = &part;
        // Box2D clones the shape, so `part` need not outlive the call.
        solid.parts.push_back(host->CreateFixture(&definition));
      });
    }
  }
}

void Dynamics::CollectCollisions() {
  for (b2Contact* contact = _state->world.GetContactList(); contact; contact = contact->GetNext()) {
    // Box2D also lists pairs of which only the bounding boxes meet.
    if (!contact->IsTouching()) continue;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const uint64_t a = FixtureOf(contact->GetFixtureA()).serial;
    const uint64_t b = FixtureOf(contact->GetFixtureB()).serial;
    const Vec2 normal = FromBox2d(manifold.normal);
    // Box2D's normal points from A to B, the stored one from the lower serial to the higher: with
    // serials 7 and 3 the key is (3, 7) and the normal is turned round. If two solids touch in
    // several parts, the last contact in the list stays.
    _collisions[std::minmax(a, b)] = {0, FromBox2d(manifold.points[0]), a < b ? normal : -normal};
  }
}

void Dynamics::Trim() {
  if (_state->bodies.empty() && _state->solids.empty()) _state = std::make_unique<State>();
}

std::optional<Impact> Dynamics::CollisionOf(PairKey pair) const {
  const auto found = _collisions.find(pair);
  return found == _collisions.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace engine
