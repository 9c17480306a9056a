/*
 * Checks the icons that fly rewards to their counters, and the amounts held back from those
 * counters until the icons land. Fly raises the pending amount at once, each landing lowers it,
 * and the Changed signal lets a counter redraw. The fixture builds a HUD, a popup above it and the
 * layer that carries the icons. The pending amounts are static, so the tests look for leftovers
 * after every way a flight can end. The last test covers the arithmetic without a scene.
 */
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/extras/flights/home_reward_flights.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_layer.h"
#include "game/extras/flights/reward_flight_layer_loader.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using enum RewardKind;
using testing::ElementsAre;
namespace Path = RewardFlightPath;

class FlightsTest : public EngineTest {
 protected:
  FlightsTest() {
    // Member initialisers run before this body, so the scene with its loader object already exists
    // here.
    RewardFlightLayerLoader::LoadAsync();
    Step();
  }

  static int Pending(RewardKind kind = Bulb) { return RewardFlightPending::Get(kind); }
  static RewardFlightHandle Fly(int bulbs, bool showsAmount = false) {
    return RewardFlight::Fly(Bulb, bulbs, RewardFlightSource::ScreenCenter(showsAmount));
  }
  template <class T = Image>
  static int InTheAir() {
    return RewardFlightLayer::Active()->GetAllInChildren<T>().Count();
  }

  const Ref<Object> scene = Build(R"(
    /loader: {RewardFlightLayerLoader: content/flights/layer}
    /hud:
      Canvas: {order: 10}
      /bulbs: {use: content/ui/counter, at: [300, 800], RewardFlightTarget: {kind: Bulb, landing: icon}}
      /skips: {use: content/ui/icon, at: [0, -800], RewardFlightTarget: Skip}
    /popup:
      Canvas: {order: 30}
      /own: {use: content/ui/icon, active: false, RewardFlightTarget: Bulb}
  )");
  const Ref<Object> counter = scene->Find("bulbs");
  Owner listener;
};

TEST_F(FlightsTest, TheCounterCountsUpAsIconsLandEvenWhileTheGameIsPaused) {
  Time::SetScale(0);
  std::vector<int> shown;
  // This listener throws on each change. The one registered after it must still be called, and the
  // error must end up in the log.
  listener.On(RewardFlightPending::Changed, [] { throw ArgumentError("broken"); });
  listener.On(RewardFlightPending::Changed,
              [&] { shown.push_back(RewardFlightPending::Shown(Bulb, 107)); });
  const RewardFlightHandle handle = Fly(7, true);
  EXPECT_EQ(InTheAir(), 5);
  EXPECT_EQ(InTheAir<Label>(), 1);
  EXPECT_FALSE(handle.HasLeftSource());

  Await(handle.GetTask(), 2);
  // Launching 7 bulbs gives 107 - 7 = 100 first. The five icons then carry 2, 2, 1, 1 and 1, which
  // leads to 102, 104, 105, 106 and 107.
  EXPECT_THAT(shown, ElementsAre(100, 102, 104, 105, 106, 107));
  EXPECT_TRUE(Logged("A Bulb counter failed to render its amount in the air: broken"));
  Advance(2.1);
  EXPECT_EQ(InTheAir() + InTheAir<Label>(), 0);
  EXPECT_EQ(counter->Find("icon")->Scale(), Vec3::All(1));

  // The second flight has to reuse the layer's existing children, so their number may not grow.
  const int pooled = RewardFlightLayer::Active()->ChildCount();
  Fly(7, true);
  EXPECT_EQ(RewardFlightLayer::Active()->ChildCount(), pooled);
}

TEST_F(FlightsTest, HoweverAFlightIsCutShortNothingStaysHeldBack) {
  const std::function<void(RewardFlightHandle)> cuts[] = {
      [](RewardFlightHandle handle) { handle.Kill(); },
      [&](RewardFlightHandle) { counter->Hide(); },
      [](RewardFlightHandle) { RewardFlightLayer::Active()->Hide(); }};
  const Ref<RewardFlightLayer> layer = RewardFlightLayer::Active();
  for (const auto& cut : cuts) {
    // Each way of cutting is tried at launch and at two later moments, as the icons are in a
    // different state each time.
    for (const double after : {0.0, 0.4, 0.85}) {
      const RewardFlightHandle handle = Fly(1000);
      Advance(after);
      cut(handle);
      Advance(0.3);
      EXPECT_TRUE(handle.IsDone());
      EXPECT_EQ(Pending(), 0);
      // Both are shown again for the next round. Showing the layer must not bring back icons of
      // the flight that was cut.
      counter->Show();
      layer->Show();
      EXPECT_EQ(InTheAir(), 0);
    }
  }
}

TEST_F(FlightsTest, ACounterMayKillOrStartFlightsAsAnIconLands) {
  const RewardFlightHandle first = Fly(50);
  RewardFlightHandle second;
  listener.On(RewardFlightPending::Changed, [&] {
    // Fly raises Changed as well, so this listener can be entered again from within itself. The
    // guard makes sure that just one second flight is started.
    if (first.IsDone() || Pending() == 0) return;
    first.Kill();
    second = Fly(3);
  });
  Await(first.GetTask(), 2);
  // Killing the first flight released the rest of its 50 bulbs, so only the new 3 are held.
  EXPECT_EQ(Pending(), 3);
  Await(second.GetTask(), 2);
  EXPECT_EQ(Pending(), 0);
}

TEST_F(FlightsTest, AFlightWaitsFiveSecondsForACounter) {
  counter->Hide();
  const RewardFlightHandle givesUp = Fly(10);
  Advance(4.9);
  const RewardFlightHandle lands = Fly(20);
  EXPECT_EQ(Pending(), 30);
  // At 5.1 seconds the first flight is past its wait and releases its 10. The second has waited
  // 0.2 seconds, so it still holds 20 and takes off once the counter is back.
  Advance(0.2);
  EXPECT_TRUE(givesUp.IsDone());
  counter->Show();
  Step();
  EXPECT_EQ(Pending(), 20);
  EXPECT_EQ(InTheAir(), 5);
}

TEST_F(FlightsTest, AHeroGoesFirst) {
  const auto handle =
      RewardFlight::Fly(RewardFlightSource::FromRect(nullptr), {{Bulb, 50}, {Hint, 0}, {Skip, 3}});
  // Only the icon for the skips is up: the bulbs wait for it, and the hint amount of 0 adds none.
  // All 50 bulbs are therefore still pending when the skips have landed.
  EXPECT_EQ(InTheAir(), 1);
  StepUntil([] { return Pending(Skip) == 0; }, 2);
  EXPECT_EQ(Pending(), 50);
  EXPECT_FALSE(handle.IsDone());
  Await(handle.GetTask(), 2);
}

TEST_F(FlightsTest, ACoveredCounterIsLiftedUnlessThePopupHasItsOwn) {
  RewardFlightLayer::Active()->SetCoveringPopupSource([&] { return scene->Find("popup"); });
  const auto isLifted = [&] {
    const Ref<Canvas> canvas = counter->Get<Canvas>();
    // The counter has no canvas of its own in the scene, hence the null check. Order 49 puts it
    // above the popup's 30.
    return canvas && canvas->IsEnabled() && canvas->order == 49;
  };
  // Both flights share one lift, so killing the first must not lower the counter while the second
  // is still on its way.
  const RewardFlightHandle killed = Fly(5), landed = Fly(5);
  Advance(0.4);
  killed.Kill();
  Await(landed.GetTask(), 2);
  EXPECT_TRUE(isLifted());
  Advance(0.3);
  EXPECT_FALSE(isLifted());

  // With an active Bulb target inside the popup, the flight no longer needs the covered HUD
  // counter.
  scene->Find("own")->Show();
  Fly(5);
  Advance(0.4);
  EXPECT_FALSE(isLifted());
}

TEST_F(FlightsTest, OverlappingLiftsEndInAnyOrder) {
  const Ref<Canvas> canvas = scene->Find("popup")->Get<Canvas>();
  // Optionals let the lifts end in either order. When the lower one goes first, the canvas keeps
  // 101, and the last to end restores the original 30.
  std::optional<CanvasLift> low(std::in_place, canvas, "UI", 49),
      high(std::in_place, canvas, "UI", 101);
  low.reset();
  EXPECT_EQ(canvas->order, 101);
  high.reset();
  EXPECT_EQ(canvas->order, 30);
  EXPECT_TRUE(canvas->IsEnabled());
}

TEST_F(FlightsTest, HomeRewardsOtherThanBulbsAreOneIconAndHoldNothingBack) {
  HomeRewardFlights home([&] { return counter; }, [] { return Ref<Object>(); });
  const auto from = RewardFlightSource::FromWorldPoint({});
  // A reward without a flight, known or not, returns a finished task, so a caller can await it all
  // the same.
  EXPECT_TRUE(home.Fly("eternal_life", 1, from).IsDone());
  EXPECT_TRUE(home.Fly("pony", 1, from).IsDone());
  const Task<> skip = home.Fly("skip", 3, from);
  EXPECT_EQ(InTheAir(), 1);
  EXPECT_EQ(Pending(Skip), 0);
  Await(skip, 2);
}

TEST_F(FlightsTest, WithoutALayerCountersShowEverythingAtOnce) {
  // The working loader has to go first, or its layer would still serve the flights.
  DestroyNow(scene->Find("loader"));
  Build("RewardFlightLayerLoader: content/flights/none");
  Await(RewardFlightLayerLoader::LoadAsync());
  EXPECT_TRUE(Logged("Reward flight layer failed to load: "));
  EXPECT_TRUE(Fly(50).IsDone());
  EXPECT_EQ(Pending(), 0);
}

TEST(FlightPathTest, CountsSharesCurvesAndWaits) {
  // The pairs sit on both sides of a step, such as 59 with 5 icons and 60 with 6. The largest int
  // shows that the count stays at 12 without overflowing.
  const std::pair<int, int> counts[] = {{0, 0},    {3, 3},     {59, 5},    {60, 6},
                                        {1000, 9}, {6740, 11}, {6741, 12}, {2'147'483'647, 12}};
  for (const auto& [amount, icons] : counts)
    EXPECT_EQ(RewardFlightStyle().IconCount(amount), icons) << amount;
  EXPECT_EQ(Path::IconCount(41, 5, 12, 40, 10), 12);
  // 7 over 5 icons is 1 each with 2 left over, and the first two icons take those.
  EXPECT_THAT(Path::Shares(7, 5), ElementsAre(2, 2, 1, 1, 1));
  // The midpoint (50, 0) is moved sideways by a quarter of the distance, 25, and the sign -1 sends
  // it to negative y.
  EXPECT_EQ(Path::ControlPoint({0, 0}, {100, 0}, 0.25f, -1), Vec2(50, -25));
  EXPECT_EQ(Path::Point({0, 0}, {50, 40}, {100, 0}, 0.5f), Vec2(50, 20));
  // Each entry is the index to wait for, with -1 for none. The true entries go one after the
  // other, 0 then 2, and the false ones wait for the last of them.
  EXPECT_THAT(Path::BundleWaits({true, false, true, false}), ElementsAre(-1, 2, 0, 2));
  // The result is an index. The first candidate loses in spite of its 90, and of the two equal
  // ones the later wins.
  EXPECT_EQ(
      RewardFlightTargetChoice::Choose({{false, true, 90}, {false, false, 10}, {false, false, 10}}),
      2);
}

}  // namespace
}  // namespace pondero
