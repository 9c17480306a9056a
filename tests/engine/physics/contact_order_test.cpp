#include <fmt/format.h>

#include <random>

#include "engine/base/global.h"
#include "engine/physics/colliders.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes down every contact its object hears: "a+b" as b enters, "a=b" as it stays, "a-b" as it
// leaves, with a "*" before the sign for a collision and the way its normal points after it.
class Recorder : public Component, public IContactListener {
 public:
  std::function<void(const std::string& note)> onNote;

  void OnTriggerEnter(Ref<Collider> other) override { Note("+", other); }
  void OnTriggerStay(Ref<Collider> other) override { Note("=", other); }
  void OnTriggerExit(Ref<Collider> other) override { Note("-", other); }
  void OnCollisionEnter(const Collision& collision) override { Note("*+", collision); }
  void OnCollisionStay(const Collision& collision) override { Note("*=", collision); }
  void OnCollisionExit(const Collision& collision) override { Note("*-", collision); }

 private:
  void Note(std::string_view sign, const Ref<Collider>& other) {
    const std::string note = Name() + std::string(sign) + other->Name();
    Global<Log>().push_back(note);
    if (onNote) onNote(note);
  }
  void Note(std::string_view sign, const Collision& collision) {
    Note(std::string(sign) + (collision.normal.y > 0 ? "^" : "v"), collision.collider);
  }
};
REGISTER_COMPONENT(Recorder);

uint64_t Digest(const Log& log) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const std::string& line : log) {
    for (const char c : line + '\n') hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  }
  return hash;
}

class ContactOrderTest : public EngineTest {};

// A fixed scene of drifting, leaping, hiding and vanishing colliders of every kind, on layers that
// stop and start touching, with listeners that act on what they hear, and a body that falls and
// bounces on a floor. Every event of every step is as the world gave it before its broad phase was
// its own, but for the fast movers that only passed within a hair of another, which no longer touch
// it; and each step's enters and exits come in the order on the way of what moved, not of the
// colliders' age: the digest and the counts pin the whole log down.
TEST_F(ContactOrderTest, AFixedSceneHearsWhatItAlwaysHeard) {
  constexpr int kCount = 48, kSteps = 400;
  constexpr float kSide = 6;
  std::mt19937 random(12);
  const auto between = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  constexpr const char* kKinds[] = {"BoxCollider: 0.7", "CircleCollider: 0.4",
                                    "CapsuleCollider: [1, 0.4]",
                                    "EdgeCollider: [[-0.5, 0], [0.5, 0.3]]"};
  std::string text;
  for (int i = 0; i < kCount; ++i) {
    text += fmt::format("/t{}: {{at: [{}, {}], angle: {}, layer: {}, {}{}}}\n", i,
                        between(0, kSide), between(0, kSide), between(0, 360), i % 5 == 0 ? 3 : 0,
                        kKinds[i % 4], i % 3 == 2 ? "" : ", Recorder: ");
  }
  text += R"(
/floor: {at: [3, -1.5], BoxCollider: {size: [8, 1], isTrigger: false}, Recorder: }
/ball:
  at: [3, 4]
  Rigidbody: {type: Dynamic}
  CircleCollider: {radius: 0.3, isTrigger: false, bounciness: 0.6}
  Recorder:
  /halo: {CircleCollider: 0.6}
)";
  const Ref<Object> scene = Build(text);
  std::vector<Ref<Object>> things;
  std::vector<Vec2> velocities;
  for (int i = 0; i < kCount; ++i) {
    things.push_back(scene->Find(fmt::format("t{}", i)));
    // Some fast enough to pass through others within a step.
    const float speed = i % 7 == 0 ? 0.6f : 0.04f;
    velocities.push_back(Vec2(between(-1, 1), between(-1, 1)).Normalized() * speed);
  }
  // Listeners that act: one hides the first few things it meets, one gives a listener to what it
  // meets, and one destroys the first thing that leaves it.
  int hidden = 0;
  things[0]->Get<Recorder>()->onNote = [&](const std::string& note) {
    if (hidden == 6 || note.find('+') == std::string::npos) return;
    if (const auto other = scene->Find(note.substr(note.find('+') + 1))) {
      ++hidden;
      other->Hide();
    }
  };
  things[1]->Get<Recorder>()->onNote = [&](const std::string& note) {
    if (note.find('+') == std::string::npos) return;
    const auto other = scene->Find(note.substr(note.find('+') + 1));
    if (other && !other->Get<Recorder>()) other->Add<Recorder>();
  };
  bool destroyed = false;
  things[4]->Get<Recorder>()->onNote = [&](const std::string& note) {
    if (destroyed || note.find('-') == std::string::npos) return;
    const auto other = scene->Find(note.substr(note.find('-') + 1));
    if (other && other->Name()[0] == 't') {
      destroyed = true;
      DestroyNow(other);
    }
  };

  Log log;
  for (int step = 0; step < kSteps; ++step) {
    for (int i = 0; i < kCount; ++i) {
      if (!things[i]) continue;
      Vec3 at = things[i]->Position() + Vec3(velocities[i]);
      if (at.x < 0 || at.x > kSide) velocities[i].x = -velocities[i].x;
      if (at.y < 0 || at.y > kSide) velocities[i].y = -velocities[i].y;
      if (step % 25 == i % 25 && i % 2 == 1) at.x = std::fmod(at.x + kSide / 2, kSide);  // a leap
      things[i]->SetPosition(at);
      things[i]->SetAngle(things[i]->Angle() + 3);
      if (step % 30 == i % 30 && i % 3 == 0) things[i]->SetActive(!things[i]->IsActiveSelf());
    }
    if (step % 50 == 20) Physics::SetLayersTouch(3, 0, step % 100 != 20);
    if (step == 150 && things[7]) things[7]->SetLayer(3);
    if (step == 250 && things[9]) things[9]->Get<Collider>()->SetEnabled(false);
    if (step == 260 && things[9]) things[9]->Get<Collider>()->SetEnabled(true);
    if (step == 300) scene->Find("ball")->SetPosition({3, 4});

    Physics::Step(Time::kFixedStep);
    for (std::string& note : std::exchange(Global<Log>(), {}))
      log.push_back(fmt::format("{} {}", step, note));
  }

  const auto count = [&](std::string_view sign) {
    return std::ranges::count_if(
        log, [&](const std::string& line) { return line.find(sign) != std::string::npos; });
  };
  EXPECT_EQ(fmt::format("{} enters, {} stays, {} exits, {} collisions, digest {:016x}", count("+"),
                        count("="), count("-"), count("*"), Digest(log)),
            "2471 enters, 8405 stays, 2296 exits, 258 collisions, digest cb535ff3abb6d822");
}

}  // namespace
}  // namespace engine
