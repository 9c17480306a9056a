#include "engine/physics/physics.h"

#include <fmt/format.h>

#include <cmath>
#include <random>
#include <set>

#include "engine/base/global.h"
#include "engine/physics/colliders.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweening.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Notes = std::vector<std::string>;

// Notes "a+b" when b enters a, and "a-b" when it leaves.
class Witness : public Component, public IContactListener {
 public:
  std::function<void()> onEnter;
  int stays = 0;
  bool hearsPassers = false;
  FIELDS(Component, hearsPassers)

  bool HearsPassers() const override { return hearsPassers; }

  void OnTriggerEnter(Ref<Collider> other) override {
    Note("+", other);
    if (onEnter) onEnter();
  }
  void OnTriggerStay(Ref<Collider>) override { ++stays; }
  void OnTriggerExit(Ref<Collider> other) override { Note("-", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Note(collision.normal.y > 0 ? " lands on " : " bears ", collision.collider);
  }

 private:
  void Note(const char* what, const Ref<Collider>& other) {
    Global<Notes>().push_back(Name() + what + other->Name());
  }
};
REGISTER_COMPONENT(Witness);

class PhysicsTest : public EngineTest {
 protected:
  Ref<Object> The(std::string_view name) { return scene->Find(name); }
  // What one more physics step brings.
  Notes Heard() {
    Physics::Step(Time::kFixedStep);
    return std::exchange(Global<Notes>(), {});
  }
  void BuildPair() {
    scene = Build("/a: {BoxCollider: 1, Witness: }\n/b: {CircleCollider: 0.5, Witness: }\n/shelf:");
  }

  Ref<Object> scene;
};

TEST_F(PhysicsTest, EntersStaysAndExits) {
  BuildPair();
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  The("b")->SetParent(The("shelf"));
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_EQ(The("a")->Get<Witness>()->stays, 1);
  The("b")->SetPosition({0.9f, 0.9f});  // the boxes around them still overlap
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));
}

TEST_F(PhysicsTest, VanishingGivesAnExitToTheSideStillThere) {
  BuildPair();
  Heard();
  The("b")->Hide();
  EXPECT_THAT(Heard(), ElementsAre("a-b"));
  The("b")->Show();
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  The("b")->SetScale(0);
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));
  The("b")->SetScale(-1);
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  DestroyNow(The("b"));
  EXPECT_THAT(Heard(), ElementsAre("a-b"));
}

TEST_F(PhysicsTest, BothSidesHearAnEnterWhateverTheFirstDoes) {
  BuildPair();
  The("a")->Get<Witness>()->onEnter = [&] { The("a")->Hide(); };
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a", "b-a"));

  The("a")->Get<Witness>()->onEnter = [&] { DestroyNow(scene); };
  The("a")->Show();
  EXPECT_THAT(Heard(), ElementsAre("b+a", "a+b"));
  EXPECT_THAT(Heard(), IsEmpty());
}

// Whether a collider's contacts are heard is kept, and looked at again once the tree changes.
TEST_F(PhysicsTest, AListenerGivenOnTheWayHearsWhatFollows) {
  scene = Build(R"(
/a: {BoxCollider: 1, Witness: }
/b: {at: [0.8, 0], BoxCollider: 1, Witness: }
/c: {at: [1.6, 0], BoxCollider: 1}
/man: {at: [5, 0]}
/hand: {at: [5, 0], BoxCollider: 1}
/ball: {at: [5.5, 0], CircleCollider: 0.5})");
  The("a")->Get<Witness>()->onEnter = [&] { The("c")->Add<Witness>(); };
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a", "b+c", "c+b"));

  const auto witness = The("man")->Add<Witness>();
  The("man")->Add<Rigidbody>();
  Heard();
  EXPECT_EQ(witness->stays, 0);
  The("hand")->SetParent(The("man"));  // and so a part of its body
  Heard();
  EXPECT_EQ(witness->stays, 1);
}

// Whether a collider has a body is kept too, and looked at again once the tree changes.
TEST_F(PhysicsTest, CollidersThatMetBeforeJoiningOneBodyMeetNoMore) {
  scene = Build(R"(
/a: {BoxCollider: 1, Witness: }
/b: {at: [0.8, 0], BoxCollider: 1, Witness: }
/man: {at: [5, 0]})");
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  The("b")->SetX(3);
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));
  The("man")->Add<Rigidbody>();
  The("a")->SetParent(The("man"));
  The("b")->SetParent(The("man"));
  The("b")->SetX(0.8f);
  EXPECT_THAT(Heard(), IsEmpty());
  The("b")->SetParent(scene);
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
}

TEST_F(PhysicsTest, DestroyingBothSidesAtOnceTellsNeither) {
  BuildPair();
  Heard();
  DestroyNow(scene);
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(PhysicsTest, AFastMoverTouchesWhatItPassesButOnePutElsewhereDoesNot) {
  scene = Build(R"(
/wire: {EdgeCollider: [[0, -1], [0, 1]], Witness: }
/dart: {at: [-0.5, 0], CircleCollider: 0.05})");
  Heard();
  The("dart")->SetX(0.5f);
  EXPECT_THAT(Heard(), ElementsAre("wire+dart"));
  EXPECT_THAT(Heard(), ElementsAre("wire-dart"));
  The("dart")->SetX(-3);
  EXPECT_THAT(Heard(), IsEmpty());
}

// However the move falls into steps: a corner carried past another within a hair of it has not
// touched it, and one carried across it has.
TEST_F(PhysicsTest, AFastMoverPassingByAHairTouchesNothing) {
  scene = Build(R"(
/post: {BoxCollider: 1, Witness: }
/box: {BoxCollider: 1})");
  for (const auto& [apart, touches] : {std::pair{0.003f, false}, {-0.02f, true}}) {
    // The box's top left corner goes up and right past the post's bottom right one, as near as
    // `apart` at the closest.
    const Vec2 closest = Vec2{0.5f, -0.5f} + Vec2{1, -1} * (apart / std::sqrt(2.f));
    const Vec2 center = closest + Vec2{0.5f, -0.5f};
    The("box")->SetPosition(center - Vec2{0.4f, 0.4f});
    Heard();
    The("box")->SetPosition(center + Vec2{0.4f, 0.4f});
    EXPECT_EQ(!Heard().empty(), touches) << apart;
    The("box")->SetX(5);
    Heard();
  }
}

// In its next update it runs its cue, after the frame's physics steps and before its tweens.
struct Cue : Component {
  void Update() override {
    if (cue) std::exchange(cue, {})();
  }
  std::function<void()> cue;
};
REGISTER_COMPONENT(Cue);

class SweptTweenTest : public PhysicsTest, public TweenMaker {
 protected:
  // Frames of a tenth of a second, five steps each, as on a slow machine.
  Notes Frame() {
    Step(1, 0.1);
    return std::exchange(Global<Notes>(), {});
  }

 private:
  Ref<Owner> TweenOwner() override { return scene; }
};

// A tween at a low frame rate meets what it passes as it would at a high one, however far a frame
// takes it: 3 units at a time past a thin gate; also a dart shown in the frame its flight begins,
// where its first frame leaves it beyond the gate.
TEST_F(SweptTweenTest, ATweenMeetsWhatLiesOnItsWayFromWhereItsFirstFrameFoundIt) {
  scene = Build(R"(
/gate: {BoxCollider: [0.05, 3], Witness: }
/box: {at: [-3.5, 0], BoxCollider: 0.5}
/dart: {at: [-0.6, 1], active: false, CircleCollider: 0.1}
/thrower: {Cue: })");
  Frame();
  MoveX(The("box"), 4.5f, 0.2f).SetEase(Ease::Linear);
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_THAT(Frame(), ElementsAre("gate+box", "gate-box"));

  The("thrower")->Get<Cue>()->cue = [this] {
    The("dart")->Show();
    MoveX(The("dart"), 3.0f, 0.3f).SetEase(Ease::Linear);
  };
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_NEAR(The("dart")->Position().x, 0.6f, 1e-4f);
  EXPECT_THAT(Frame(), ElementsAre("gate+dart", "gate-dart"));
}

// A loop that starts over puts its thing back at the start rather than taking it there: the box
// goes up over the gate and down again, and each time leaps back under it unheard.
TEST_F(SweptTweenTest, ALoopStartingOverLeapsBack) {
  scene = Build(R"(
/gate: {at: [1.75, 0], BoxCollider: [0.05, 1], Witness: }
/box: {at: [0.5, 0], BoxCollider: 0.2})");
  FollowPath(The("box"), {{0.5f, 0.7f}, {3, 0.7f}, {3, 0}}, 0.4f)
      .SetEase(Ease::Linear)
      .SetLoops(kForever);
  for (int frame = 0; frame < 12; ++frame) EXPECT_THAT(Frame(), IsEmpty()) << frame;
}

// Of what a step's move meets, the nearer on the way is told first, whichever collider came first:
// the enters as a box crosses two gates, and the exits as it leaves two fields.
TEST_F(PhysicsTest, WhatAMoveMeetsIsToldInTheOrderOnItsWay) {
  scene = Build(R"(
/later: {at: [0.3, 0], BoxCollider: [0.05, 1]}
/sooner: {at: [-0.2, 0], BoxCollider: [0.05, 1]}
/box: {at: [-0.7, 0], BoxCollider: 0.2, Witness: })");
  Heard();
  The("box")->SetX(0.5f);
  EXPECT_THAT(Heard(), ElementsAre("box+sooner", "box+later"));

  DestroyNow(scene);
  scene = Build(R"(
/wide: {BoxCollider: [1, 1]}
/narrow: {at: [-0.2, 0], BoxCollider: [0.6, 1]}
/box: {at: [-0.3, 0], BoxCollider: 0.2, Witness: })");
  EXPECT_THAT(Heard(), ElementsAre("box+wide", "box+narrow"));
  The("box")->SetX(0.9f);
  EXPECT_THAT(Heard(), ElementsAre("box-narrow", "box-wide"));
}

// An outline that is not convex is several pieces, and only they are touched, not its bounds.
// What is let pass meets nothing on its way, and what it met so stays unmet after it has stopped,
// but for a listener that hears passers; what it touched before it went on its way it leaves.
TEST_F(PhysicsTest, WhatIsLetPassMeetsOnlyThoseWhoHearPassers) {
  scene = Build(R"(
/gate: {at: [2, 0], BoxCollider: [0.2, 3], Witness: }
/post: {at: [2, 2], BoxCollider: [0.2, 0.2], Witness: {hearsPassers: true}}
/ball: {CircleCollider: 0.2, Witness: , /tip: {at: [0, 2], CircleCollider: 0.1}}
/start: {at: [0, 0.5], BoxCollider: 1, Witness: })");
  EXPECT_THAT(Heard(), ElementsAre("ball+start", "start+ball"));
  Physics::LetPass(The("ball"), true);
  The("ball")->SetX(0.8f);
  EXPECT_THAT(Heard(), ElementsAre("ball-start", "start-ball"));
  The("ball")->SetX(1.2f);
  EXPECT_THAT(Heard(), IsEmpty());
  The("ball")->SetX(1.9f);
  EXPECT_THAT(Heard(), ElementsAre("post+tip"));
  Physics::LetPass(The("ball"), false);
  EXPECT_THAT(Heard(), IsEmpty());

  The("ball")->SetX(0);
  EXPECT_THAT(Heard(), ElementsAre("post-tip", "ball+start", "start+ball"));
  The("ball")->SetX(1.9f);
  EXPECT_THAT(Heard(),
              ElementsAre("gate+ball", "ball+gate", "post+tip", "ball-start", "start-ball"));
}

// Meeting what passes is the doing of whoever holds the other: it counts, also for a thing taken
// in hand where one passes; not for one taken where a pass had come to rest. A collider's contacts
// are those whose enter was told.
TEST_F(PhysicsTest, WhatIsHeldMeetsWhatPasses) {
  scene = Build(
      "/sun: {at: [2, 0], BoxCollider: 1, Witness: }\n/berg: {CircleCollider: 0.2, Witness: }");
  const auto sun = The("sun")->Get<Collider>();
  const auto berg = The("berg")->Get<Collider>();
  Physics::LetPass(The("sun"), true);
  The("berg")->SetX(2);
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_THAT(sun->Contacts(), IsEmpty());
  EXPECT_THAT(sun->Contacts(true), ElementsAre(berg));
  Physics::Hold(The("berg"), true);
  EXPECT_THAT(Heard(), ElementsAre("sun+berg", "berg+sun"));
  EXPECT_THAT(sun->Contacts(), ElementsAre(berg));

  The("berg")->SetX(0);
  EXPECT_THAT(Heard(), ElementsAre("sun-berg", "berg-sun"));
  The("berg")->SetX(2);
  EXPECT_THAT(Heard(), ElementsAre("sun+berg", "berg+sun"));

  Physics::Hold(The("berg"), false);
  The("berg")->SetX(0);
  EXPECT_THAT(Heard(), ElementsAre("sun-berg", "berg-sun"));
  The("berg")->SetX(2);
  EXPECT_THAT(Heard(), IsEmpty());
  Physics::LetPass(The("sun"), false);
  EXPECT_THAT(Heard(), IsEmpty());
  Physics::Hold(The("berg"), true);
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(PhysicsTest, AnOutlineOfManyPiecesTouchesByItsPieces) {
  scene = Build(R"(
/ell: {PolygonCollider: [[0, 0], [0, 2], [0.2, 2], [0.2, 0.5], [2, 0.5], [2, 0]], Witness: }
/dart: {at: [-0.5, 1.5], CircleCollider: 0.05})");
  EXPECT_THAT(Heard(), IsEmpty());
  The("dart")->SetX(0.5f);  // through the upright, into the corner above the foot
  EXPECT_THAT(Heard(), ElementsAre("ell+dart"));
  EXPECT_THAT(Heard(), ElementsAre("ell-dart"));
  The("dart")->SetY(0.5f);  // onto the foot
  EXPECT_THAT(Heard(), ElementsAre("ell+dart"));
  The("dart")->SetY(1);
  EXPECT_THAT(Heard(), ElementsAre("ell-dart"));
}

// A step makes the shapes of boxes, capsules and circles from what it kept of them, until something
// is written to one of them.
TEST_F(PhysicsTest, WhatIsWrittenToAColliderChangesItsShapeAtTheNextStep) {
  scene = Build(R"(
/a: {BoxCollider: 1, Witness: }
/b: {at: [3, 0], CircleCollider: 0.5, Witness: }
/c: {at: [0, 3], CapsuleCollider: [2, 1]})");
  const auto box = The("a")->Get<BoxCollider>();
  const auto circle = The("b")->Get<CircleCollider>();
  EXPECT_THAT(Heard(), IsEmpty());
  circle->offset = {-2.4f, 0};
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  circle->SetRadius(0.05f);
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));
  box->SetSize({1.4f, 1});
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  // Two solids without a dynamic body between them do not touch.
  box->isTrigger = false;
  circle->isTrigger = false;
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));
  The("c")->Get<CapsuleCollider>()->offset = {0, -2.2f};
  EXPECT_THAT(Heard(), ElementsAre("a+c"));
}

// Drifting triggers, some that leap or hide now and then: each step's events leave exactly the
// pairs that overlap touching, and come in the order in which the colliders appeared.
TEST_F(PhysicsTest, ManyDriftingTriggersTouchWhatTheyOverlapInTheOrderTheyAppeared) {
  constexpr int kCount = 30, kSteps = 240;
  constexpr float kSide = 5;
  std::mt19937 random(7);
  const auto between = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::string text;
  for (int i = 0; i < kCount; ++i) {
    text += fmt::format("/t{}: {{at: [{}, {}], {}, Witness: }}\n", i, between(0, kSide),
                        between(0, kSide), i % 2 ? "CircleCollider: 0.4" : "BoxCollider: 0.7");
  }
  scene = Build(text);
  std::vector<Ref<Object>> things;
  std::vector<Vec2> velocities;
  std::vector<int> appeared;  // the order in which each was last shown
  for (int i = 0; i < kCount; ++i) {
    things.push_back(The(fmt::format("t{}", i)));
    // Slow enough that no two pass through each other within a step.
    velocities.push_back(Vec2(between(-1, 1), between(-1, 1)).Normalized() * 0.012f);
    appeared.push_back(i);
  }
  int shown = kCount;

  std::set<std::pair<int, int>> touching;  // as the events tell it, receiver first
  for (int step = 0; step < kSteps; ++step) {
    const int changed = step % 20 == 10 ? step / 20 % kCount : -1;
    const bool hides = changed >= 0 && step % 40 == 30;
    for (int i = 0; i < kCount; ++i) {
      Vec3 at = things[i]->Position() + Vec3(velocities[i]);
      if (at.x < 0 || at.x > kSide) velocities[i].x = -velocities[i].x;
      if (at.y < 0 || at.y > kSide) velocities[i].y = -velocities[i].y;
      if (i == changed && !hides) at.x = std::fmod(at.x + kSide / 2, kSide);  // a leap
      things[i]->SetPosition(at);
    }
    if (hides) {
      things[changed]->SetActive(!things[changed]->IsActiveSelf());
      if (things[changed]->IsActiveSelf()) appeared[changed] = shown++;
      // A side that is hidden hears no exits.
      std::erase_if(touching, [&](const auto& pair) { return pair.first == changed; });
    }

    std::tuple<int, int, int> last{-1, -1, -1};
    for (const std::string& note : Heard()) {
      const size_t sign = note.find_first_of("+-");
      const int receiver = std::stoi(note.substr(1, sign - 1));
      const int other = std::stoi(note.substr(sign + 2));
      if (note[sign] == '+') {
        EXPECT_TRUE(touching.emplace(receiver, other).second) << note << " at step " << step;
      } else {
        EXPECT_EQ(touching.erase({receiver, other}), 1u) << note << " at step " << step;
      }
      // By the pair, the older side first. A step after a hide begins with the exits of that one.
      const auto [older, newer] = std::minmax(appeared[receiver], appeared[other]);
      const std::tuple key{older, newer, appeared[receiver] == older ? 0 : 1};
      if (!hides) EXPECT_LT(last, key) << note << " at step " << step;
      last = key;
    }

    std::set<std::pair<int, int>> overlapping;
    for (int i = 0; i < kCount; ++i) {
      for (int j = i + 1; j < kCount; ++j) {
        if (things[i]->IsActiveSelf() && things[j]->IsActiveSelf() &&
            things[i]->Get<Collider>()->IsTouching(things[j]->Get<Collider>())) {
          overlapping.emplace(i, j);
          overlapping.emplace(j, i);
        }
      }
    }
    ASSERT_EQ(touching, overlapping) << "at step " << step;
  }
}

TEST_F(PhysicsTest, LayersAndBodiesKeepCollidersApart) {
  scene = Build(R"(
/bat: {Rigidbody: , Witness: , /grip: {BoxCollider: }, /tip: {at: [0.9, 0], BoxCollider: }}
/ball: {at: [1.5, 0], layer: 8, BoxCollider: })");
  Physics::SetLayersTouch(8, 0, false);
  EXPECT_THAT(Heard(), IsEmpty());
  Physics::ResetSettings();
  EXPECT_THAT(Heard(), ElementsAre("bat+ball"));
}

TEST_F(PhysicsTest, ShapesFollowThePoseAndQueriesSeeItAtOnce) {
  scene = Build(R"(
/cup: {PolygonCollider: [[0, 0], [0, 3], [1, 3], [1, 1], [2, 1], [2, 3], [3, 3], [3, 0]]}
/pill: {at: [9, 9], CapsuleCollider: [1, 4]}
/ghost: {layer: 2, BoxCollider: 20})");
  The("pill")->SetPosition({-5, 0});
  The("pill")->SetAngle(90);
  const std::pair<Vec2, std::string> probes[] = {{{0.5f, 2.5f}, "cup"}, {{1.5f, 2}, ""},
                                                 {{1.5f, 0.5f}, "cup"}, {{-6.9f, 0}, "pill"},
                                                 {{-6.95f, 0.45f}, ""}, {{-5, 1}, ""}};
  for (const auto& [point, name] : probes) {
    const auto found = Physics::OverlapPoint(point);
    EXPECT_EQ(found.empty() ? "" : found[0]->Name(), name) << point.x << "," << point.y;
  }
}

TEST_F(PhysicsTest, ACastFindsWhatLiesAheadButNotWhatItLeaves) {
  scene = Build(R"(
/man: {BoxCollider: 1}
/far: {at: [6, 0], BoxCollider: 1}
/near: {at: [3, 0.8], BoxCollider: 1}
/behind: {at: [-1.005, 0], BoxCollider: 1})");
  const auto man = The("man")->Get<Collider>();
  const auto hits = Physics::Cast(man, {1, 0}, 10);
  ASSERT_EQ(hits.Count(), 2);
  EXPECT_EQ(hits[0].collider->Name(), "near");
  EXPECT_NEAR(hits[0].distance, 2, 0.03);
  EXPECT_EQ(Physics::Cast(man, {-1, 0}, 10)[0].collider->Name(), "behind");
  EXPECT_EQ(Physics::Raycast({}, {1, 0}, 10)[0].collider->Name(), "far");
}

TEST_F(PhysicsTest, AColliderWithoutASizeFitsThePicturesBeneathIt) {
  scene = Build(R"(
/man:
  scale: 0
  BoxCollider:
  /body: {Sprite: {image: "content/art/shapes#square", size: [1, 2]}}
  /head: {at: [0, 1.5], scale: 0.5, Sprite: {image: "content/art/shapes#square", size: [2, 2]}}
  /halo: {at: [0, 9], active: false, Sprite: "content/art/shapes#square"})");
  const auto box = The("man")->Get<BoxCollider>();
  EXPECT_EQ(box->Size(), Vec2(1, 3));
  EXPECT_EQ(box->offset, Vec2(0, 0.5f));
}

TEST_F(PhysicsTest, ADynamicBodyFallsOntoWhatIsSolidAndAKinematicOneKeepsGoing) {
  scene = Build(R"(
/floor: {at: [0, -2.5], BoxCollider: {size: [9, 1], isTrigger: false}, Witness: }
/ball: {Rigidbody: {type: Dynamic, mass: 3}, CapsuleCollider: {size: [2, 1], isTrigger: false}, Witness: }
/cloud: {at: [0, 3], Rigidbody: {velocity: [1, 0]}}
/stone: {at: [3, 0], Rigidbody: Dynamic, BoxCollider: })");
  Advance(2);
  EXPECT_THAT(Global<Notes>(), testing::IsSupersetOf({"floor bears ball", "ball lands on floor"}));
  EXPECT_NEAR(The("ball")->Position().y, -1.5, 0.03);
  EXPECT_NEAR(The("cloud")->Position().x, 2, 0.03);
  EXPECT_LT(The("stone")->Position().y, -10);

  const auto ball = The("ball")->Get<Rigidbody>();
  ball->SetPosition({0, -1});
  ball->MovePosition({0, -2.9f});
  Heard();
  EXPECT_GT(ball->Position().y, -1.6f);
}

// Between scenes the room that a crowd grew in the lists is given back, and Box2D's world starts
// afresh once it mirrors nothing: what touches goes on touching, and what falls after lands.
TEST_F(PhysicsTest, TrimmingAfterACrowdKeepsWhatTouchesAndWhatFalls) {
  BuildPair();
  EXPECT_THAT(Heard(), ElementsAre("a+b", "b+a"));
  std::string crowd;
  for (int i = 0; i < 300; ++i) {
    crowd +=
        fmt::format("/c{}: {{at: [{}, {}], Rigidbody: Dynamic, BoxCollider: {{isTrigger: {}}}}}\n",
                    i, i % 17, i / 17, i % 2 == 0);
  }
  Ref<Object> crowded = Build(crowd);
  Advance(0.5);
  DestroyNow(crowded);
  Heard();
  EXPECT_GT(Physics::Trim(), 100'000u);
  EXPECT_EQ(Physics::Trim(), 0u);
  const int stays = The("a")->Get<Witness>()->stays;
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_EQ(The("a")->Get<Witness>()->stays, stays + 1);
  The("b")->SetPosition({3, 0});
  EXPECT_THAT(Heard(), ElementsAre("a-b", "b-a"));

  // Trimmed again in mid-fall, the ball still lands.
  const Ref<Object> fallen = Build(R"(
/floor: {at: [0, -2.5], BoxCollider: {size: [9, 1], isTrigger: false}}
/ball: {at: [0, 3], Rigidbody: Dynamic, CircleCollider: {radius: 0.5, isTrigger: false}})");
  Advance(0.3);
  Physics::Trim();
  Advance(2);
  EXPECT_NEAR(fallen->Find("ball")->Position().y, -1.5, 0.03);
}

}  // namespace
}  // namespace engine
