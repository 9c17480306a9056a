/*
 * Checks the life of objects and components: hook order, deferred destruction, routines, events,
 * look-ups and world poses. Trees are built from text and driven frame by frame with Step(). Probe
 * keeps its own record of hooks, while the tickers write to one journal shared by the whole file,
 * which has to be cleared between steps and at the end of the test that uses it.
 */
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Probe : Component {
  void OnCreate() override { seen.push_back("create"); }
  void OnEnable() override { seen.push_back("enable"); }
  void OnStart() override { seen.push_back("start"); }
  void OnDisable() override { seen.push_back("disable"); }
  // The record goes out through the event because seen can't be reached through a Ref once the
  // component is destroyed.
  void OnDestroy() override { destroyed(seen); }

  Routine Count(std::shared_ptr<int> ticks) {
    // Waiting on a nested routine means that stopping Count has to end the inner Tick as well.
    for (;;) co_await Tick(ticks);
  }
  Routine Tick(std::shared_ptr<int> ticks) {
    co_await NextFrame();
    ++*ticks;
  }
  Task<size_t> UnloadOwnScene() {
    Destroy(Root());
    // The task outlives the scene and then reads seen, so the component's memory must last until
    // the task has finished.
    co_await Delay(1);
    co_return seen.size();
  }

  std::vector<std::string> seen;
  Event<std::vector<std::string>> destroyed;
  Event<> poked;

 private:
  void Update() override { seen.push_back("update"); }
};
REGISTER_COMPONENT(Probe);

// An interface beside Component, so that it lies at an offset within the components that have it.
struct Pokeable {
  virtual ~Pokeable() = default;
  virtual void Poke() { ++pokes; }
  int pokes = 0;
};
struct PokeableProbe : Probe, Pokeable {};
REGISTER_COMPONENT(PokeableProbe);
// It has the interface without being a Probe, so look-ups by class and by interface give different
// sets.
struct Pokeable2 : Component, Pokeable {};
REGISTER_COMPONENT(Pokeable2);

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, HooksBeginWhenFirstShownAndDestructionWaitsForTheFrame) {
  // The object starts inactive, so a look-up without Inactive::Include would miss it.
  const auto probe = Build("/a: {active: false, Probe: }")->GetInChildren<Probe>(Inactive::Include);
  std::vector<std::string> last;
  probe->destroyed.Subscribe([&](const auto& seen) { last = seen; });
  Step();
  probe->Show();
  // Destroy only marks the probe: it still gets start and update in the coming step and is
  // disabled at its end. The earlier step, spent hidden, adds nothing to the record.
  Destroy(probe);
  EXPECT_TRUE(probe);
  Step();
  EXPECT_THAT(last, ElementsAre("create", "enable", "start", "update", "disable"));
  EXPECT_FALSE(probe);
  EXPECT_THROW(probe->Show(), MissingReferenceError);
}

TEST_F(ObjectTest, DestructionPutOffAFrameComesAtTheEndOfTheNext) {
  const auto scene = Build("/later: {Probe: }\n/now: {Probe: }");
  const Ref<Object> later = scene->Find("later"), now = scene->Find("now");
  DestroyNextFrame(later);
  Destroy(now);
  Step();
  EXPECT_TRUE(later);
  EXPECT_FALSE(now);
  Step();
  EXPECT_FALSE(later);
}

TEST_F(ObjectTest, RoutinesEndForGoodWhenHidden) {
  const auto probe = Build("Probe:")->Get<Probe>();
  const auto ticks = std::make_shared<int>();
  const RoutineHandle handle = probe->StartRoutine(probe->Count(ticks));
  probe->SetEnabled(false);
  // The disabled component's routine still runs and counts 2 in these steps. Hiding the object
  // then ends it, and showing it again does not bring it back, so the count is still 2 after two
  // more steps.
  Step(2);
  probe->Hide();
  probe->Show();
  Step(2);
  EXPECT_EQ(*ticks, 2);
  EXPECT_FALSE(handle.IsRunning());
}

// A routine that stops the others goes on, and so do those that it started; while no routine runs,
// what was started in this frame by no routine is spared.
TEST_F(ObjectTest, StoppingTheOtherRoutinesSparesThoseOfTheRunningCode) {
  const auto probe = Build("Probe:")->Get<Probe>();
  const auto other = std::make_shared<int>(), helped = std::make_shared<int>(),
             decided = std::make_shared<int>(), late = std::make_shared<int>();
  const RoutineHandle otherRoutine = probe->StartRoutine(probe->Count(other));
  Step();
  RoutineHandle helper;
  // The lambda itself is passed, not the Routine it returns: a coroutine reads its captures from
  // the closure, which must therefore live as long as the routine does.
  const RoutineHandle decider = probe->StartRoutine([&, probe]() -> Routine {
    co_await NextFrame();
    helper = probe->StartRoutine(probe->Count(helped));
    co_await NextFrame();
    probe->StopOtherRoutines();
    for (;;) co_await probe->Tick(decided);
  });
  Step(4);
  EXPECT_FALSE(otherRoutine.IsRunning());
  EXPECT_TRUE(decider.IsRunning() && helper.IsRunning());
  // Both counts are taken after the stop, so the next two steps show which routine still runs:
  // other must stand still and helped must grow.
  const int counted = *other, helpedSoFar = *helped;
  Step(2);
  EXPECT_EQ(*other, counted);
  EXPECT_GT(*helped, helpedSoFar);
  EXPECT_GE(*decided, 2);

  const RoutineHandle lateRoutine = probe->StartRoutine(probe->Count(late));
  // There must be no Step() before this call, or lateRoutine would belong to an earlier frame and
  // lose its protection.
  probe->StopOtherRoutines();
  EXPECT_TRUE(lateRoutine.IsRunning());
  EXPECT_FALSE(decider.IsRunning() || helper.IsRunning());
}

TEST_F(ObjectTest, ATaskGoesOnAfterUnloadingItsOwnScene) {
  const auto probe = Build("/a: {Probe: }")->GetInChildren<Probe>();
  // The five entries are create, enable, start, update and disable, as the scene goes at the end
  // of its first frame.
  EXPECT_EQ(Await(probe->UnloadOwnScene()), 5U);
  EXPECT_TRUE(SceneRoots().empty());
}

TEST_F(ObjectTest, AnEventReachesAllEvenIfAListenerDestroysItsSource) {
  const auto source = Build("Probe:")->Get<Probe>();
  const auto other = Build("Probe:")->Get<Probe>();
  std::string calls;
  // Declared ahead of the first listener, which captures it by reference and cancels it before its
  // turn comes.
  Subscription second;
  source->On(source->poked, [&] {
    calls += '1';
    second.Cancel();
    DestroyNow(source);
  });
  second = other->On(source->poked, [&] { calls += '2'; });
  source->On(source->poked, [&] { calls += "never: its owner is gone"; });
  // Thirty characters are too long for the usual small-string buffer, so the text lies on the
  // heap. Reading it after the delay checks that the closure outlives both the event and its
  // source.
  other->On(source->poked, [&, mark = std::string(30, '3')]() -> Task<> {
    co_await Delay(0.1);
    calls += mark.back();
  });
  source->poked();
  Advance(0.2);
  // The 2 is there although its subscription was cancelled during the call: a listener already due
  // is still reached. One whose owner has been destroyed is skipped.
  EXPECT_EQ(calls, "123");
}

TEST_F(ObjectTest, LookUpsFindComponentsByClassAndInterfaceTimeAfterTime) {
  const auto scene = Build(R"(
/plain: {Probe: }
/first: {PokeableProbe: , /hidden: {active: false, PokeableProbe: }}
/second: {Probe: , PokeableProbe: }
)");
  const auto first = scene->Find("first"), second = scene->Find("second");
  // The second round repeats the same look-ups, so anything remembered from the first must give
  // the same answers; each visible PokeableProbe ends with two pokes.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(scene->Find("plain")->Get<Pokeable>());
    first->Get<Pokeable>()->Poke();
    second->Get<Pokeable>()->Poke();
    EXPECT_EQ(second->Get<Probe>(), second->GetAll<Component>()[0]);
    // A PokeableProbe is a Probe too, so the object's two components both count.
    EXPECT_EQ(second->GetAll<Probe>().Count(), 2);
    EXPECT_EQ(scene->GetAllInChildren<Pokeable>().Count(), 2);
    EXPECT_EQ(scene->GetAllInChildren<Pokeable>(Inactive::Include).Count(), 3);
    EXPECT_EQ(ComponentCast<const Probe>(*first->Get<PokeableProbe>()), first->Get<Probe>().Peek());
  }
  EXPECT_EQ(first->Get<PokeableProbe>()->pokes, 2);
  EXPECT_EQ(second->Get<PokeableProbe>()->pokes, 2);
  EXPECT_EQ(first->Find("hidden")->Get<PokeableProbe>()->pokes, 0);
}

TEST_F(ObjectTest, LookUpsStayRightAfterAComponentGoes) {
  const auto object = Build("/a: {Probe: , PokeableProbe: , Pokeable2: }")->Find("a");
  DestroyComponent(object->Get<Probe>());
  Step();
  ASSERT_EQ(object->GetAll<Component>().Count(), 2);
  object->Get<Pokeable>()->Poke();
  EXPECT_EQ(object->Get<PokeableProbe>()->pokes, 1);
  // With the plain Probe gone, the look-up by base class must fall to the derived component that
  // is left.
  EXPECT_EQ(object->Get<Probe>(), object->Get<PokeableProbe>());
  EXPECT_EQ(object->GetAll<Pokeable>().Count(), 2);
}

// Each hook it has writes to the journal, with the name of its object.
std::vector<std::string> journal;
struct Ticker : Component {
  void Note(std::string_view what) { journal.push_back(fmt::format("{} {}", Name(), what)); }
  void OnStart() override { Note("start"); }
};
// In each update it takes the first of its cues.
struct UpdateTicker : Ticker {
  void Update() override {
    Note("update");
    if (!cues.empty()) {
      // The cue is copied out and erased before it runs, since erasing it during the call would
      // destroy the function being executed.
      const auto cue = cues.front();
      cues.erase(cues.begin());
      cue();
    }
  }
  std::vector<std::function<void()>> cues;
};
REGISTER_COMPONENT(UpdateTicker);
struct LateTicker : Ticker {
  void LateUpdate() override { Note("late"); }
  // Runs ahead of components with the default order, which is why d starts before a, and b's late
  // entry precedes c's.
  int ExecutionOrder() const override { return -1; }
};
REGISTER_COMPONENT(LateTicker);
struct EveryTicker : Ticker {
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnEndOfFrame() override { Note("end"); }
};
REGISTER_COMPONENT(EveryTicker);

TEST_F(ObjectTest, EachHookReachesTheComponentsThatHaveItAsTheirSwitchesChangeMidFrame) {
  const auto scene = Build(R"(
/a: {UpdateTicker: }
/b: {active: false, LateTicker: }
/c: {EveryTicker: }
/d: {LateTicker: }
)");
  const auto a = scene->Find("a")->Get<UpdateTicker>();
  const auto c = scene->Find("c")->Get<EveryTicker>();
  const auto d = scene->Find("d");
  // In the first step this cue runs during a's update, before c has had its own. So c gets no
  // update, late or end; d, destroyed at once, gets no late; and b, just shown, still starts and
  // gets its late call in the same frame.
  a->cues.emplace_back([&] {
    scene->Find("b")->Show();
    c->SetEnabled(false);
    DestroyNow(d);
  });
  a->cues.emplace_back([&] { c->SetEnabled(true); });
  a->cues.emplace_back([&] { c->Hide(); });
  Step();
  EXPECT_THAT(journal,
              ElementsAre("d start", "a start", "c start", "a update", "b start", "b late"));
  journal.clear();
  Step();
  // Enabled again by a's cue, c gets its update in this same frame, but no second start.
  EXPECT_THAT(journal, ElementsAre("a update", "c update", "b late", "c late", "c end"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("a update", "b late"));
  journal.clear();
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPose) {
  const auto scene = Build(R"(
/mirror: {at: [1, 0], angle: 90, scale: [-2, 2]}
/flipped: {angle: [0, 180, 30]}
/flat: {scale: 0}
/thing: {at: [3, 4], angle: 20, scale: 0.5}
)");
  const auto thing = scene->Find("thing");
  // A point away from the origin shows errors in rotation and scale as well as in position.
  const Vec3 corner = thing->ToWorld({1, 1});
  for (const char* parent : {"mirror", "flipped"}) {
    // The second pass moves the thing straight from the mirrored parent to the flipped one, so
    // errors would add up.
    thing->SetParent(scene->Find(parent));
    EXPECT_LT(Distance(thing->ToWorld({1, 1}), corner), 1e-4) << parent;
    EXPECT_NEAR(thing->Angle(), 20, 1e-2) << parent;
  }
  thing->SetParent(scene->Find("flat"));
  // A parent of scale zero has no inverse, so the old pose can't be kept; the position must only
  // stay finite.
  EXPECT_TRUE(std::isfinite(thing->Position().x));
  // The scene is an ancestor of thing, so this would close a loop in the tree.
  EXPECT_THROW(scene->SetParent(thing), ArgumentError);
}

TEST_F(ObjectTest, QuarterTurnsAddUpExactly) {
  // The angles add up to 90 - 180 + 450 = 360, which reads as 0. The arm stands at -90, taking the
  // tip's [1, 0] to (0, -1). The comparisons are exact, so a cosine of a quarter turn that came
  // out as a tiny remainder instead of 0 would fail.
  const auto tip =
      Build("{angle: 90, /arm: {angle: -180, /tip: {at: [1, 0], angle: 450}}}")->Find("tip");
  EXPECT_EQ(tip->Angle(), 0);
  EXPECT_EQ(tip->Position(), Vec3(0, -1));
}

}  // namespace
}  // namespace engine
