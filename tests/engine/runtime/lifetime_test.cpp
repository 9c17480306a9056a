/*
 * Checks that destruction cuts off whatever an object has under way. Two nested components share a
 * counter that their callbacks raise; the test destroys their subtree, clears the counter and runs
 * on so that any survivor would show. A second test destroys a scene from within a contact
 * callback.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/scene.h"
#include "engine/tween/actor.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

// Keeps one of everything in flight, and counts whatever reaches it.
struct Busybody : Actor, IContactListener {
  void Begin(Event<>& tick, std::shared_ptr<int> counter) {
    calls = std::move(counter);
    On(tick, [this] { ++*calls; });
    MoveBy(this, {0.1f, 0}, 0.1f).SetLoops(kForever, LoopType::Yoyo).OnLoop([this] { ++*calls; });
    Sequence().Wait(1).Call([this] { ++*calls; }).OnKill([this] { ++*calls; });
    WaitAndDo(1, [this] { ++*calls; });
    // The count only rises from zero, so the condition stays false and the routine polls until its
    // owner dies.
    StartRoutine([this]() -> Routine { co_await WaitUntil([this] { return ++*calls < 0; }); });
  }
  Task<bool> AwaitOwnTween() {
    // The tween far outlasts the test, so only the owner's destruction can end this wait, and
    // IsAlive() then gives false.
    co_await RotateBy(this, 90, 100);
    co_return IsAlive();
  }
  void OnTriggerStay(Ref<Collider>) override { ++*calls; }

  std::shared_ptr<int> calls;
};
REGISTER_COMPONENT(Busybody);

struct Kamikaze : Component, IContactListener {
  void OnTriggerEnter(Ref<Collider> other) override { DestroyNow(Root()); }
};
REGISTER_COMPONENT(Kamikaze);

class LifetimeTest : public EngineTest {};

TEST_F(LifetimeTest, ASubtreeDiesWithEverythingInFlight) {
  const auto scene = Build(R"(
/doomed:
  /a: {Busybody: , BoxCollider: [1, 1], /b: {Busybody: , CircleCollider: 1}}
/bystander: {BoxCollider: [1, 1]}
)");
  Event<> tick;
  const auto calls = std::make_shared<int>();
  for (const auto& busybody : scene->GetAllInChildren<Busybody>()) busybody->Begin(tick, calls);
  const Task<bool> waiting = scene->GetInChildren<Busybody>()->AwaitOwnTween();
  Advance(0.5);
  ASSERT_GT(*calls, 0);

  // The counter is cleared only after the step in which the subtree dies, so callbacks set off by
  // the destruction itself, such as OnKill, do not count.
  Destroy(scene->Find("doomed"));
  Step();
  *calls = 0;
  tick();
  Advance(2);
  EXPECT_EQ(*calls, 0);
  EXPECT_FALSE(waiting.Result());
  // Both components held a copy, making three owners; one is left when both have been freed.
  EXPECT_EQ(calls.use_count(), 1);
}

TEST_F(LifetimeTest, AContactHandlerMayDestroyItsWholeScene) {
  Build("{/a: {Kamikaze: , BoxCollider: [1, 1]}, /b: {Kamikaze: , BoxCollider: [1, 1]}}");
  Advance(0.1);
  EXPECT_FALSE(FindScene("Test"));
}

}  // namespace
}  // namespace engine
