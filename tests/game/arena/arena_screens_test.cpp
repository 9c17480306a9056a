#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/paths.h"
#include "engine/scene/application.h"
#include "engine/text/markup.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/arena/ui/claim_flow.h"
#include "game/arena/ui/post_join_chain.h"
#include "game/arena/ui/ui_screens.h"
#include "tests/game/arena/arena_fixture.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

using Handle = ZibboArenaScreenHandle;

// The layout that the board is opened over.
class ArenaTestHome : public LayoutBase {};
REGISTER_COMPONENT(ArenaTestHome);

// The arena's real screens over a service of the in-memory server.
class ArenaScreensTest : public ArenaWorld<ScreenTest> {
 protected:
  void SetUp() override {
    const auto entry = [](std::type_index type, UIControllerId id, std::string name) {
      return ScreenEntry{type, id, "content/arena/" + name};
    };
    const std::filesystem::path home = DataPath("arena_test_home.yaml");
    std::ofstream(home) << "{use: content/ui/layout, ArenaTestHome: }";
    Start({ScreenEntry{typeid(ArenaTestHome), UIControllerId::HomeLayout, home},
           entry(typeid(ZibboArenaBoardLayout), UIControllerId::ZibboArenaBoardLayout, "board"),
           entry(typeid(ZibboArenaResultPopup), UIControllerId::ZibboArenaResultPopup, "result"),
           entry(typeid(ZibboArenaInfoPopup), UIControllerId::ZibboArenaInfoPopup, "info"),
           entry(typeid(ZibboArenaStartedPopup), UIControllerId::ZibboArenaStartedPopup, "started"),
           entry(typeid(ZibboArenaRewardCollectPopup), UIControllerId::ZibboArenaRewardCollectPopup,
                 "collect"),
           entry(typeid(ZibboArenaPersonalRewardsPopup),
                 UIControllerId::ZibboArenaPersonalRewardsPopup, "personal_rewards")});
    Await(Screen<ArenaTestHome>()->SetActivationStateAsync(true));
    ZibboArenaRuntime::OverrideForTesting(service);
    auto popups = std::make_shared<UIManagerZibboArenaPopupLoader>();
    models = std::make_shared<LoaderZibboArenaModelPopups>(popups);
    screens = std::make_shared<ZibboArenaUiScreens>(
        popups, models, [s = service]() -> ZibboArenaServicePtr { return s; },
        [c = configs] { return c->Current(); },
        [] { return ZibboArenaEntryViewRegistry::Current(); },
        ZibboArenaBoardOpener::CreateDefault(ZibboArenaBoardSource::Chain),
        [] { return Disposable(); },
        [o = observer]() -> std::shared_ptr<IZibboArenaEventObserver> { return o; });
  }

  template <class T>
  Ref<T> Screen() {
    return Await(UIManager::GetUIAsync<T>());
  }

  std::shared_ptr<LoaderZibboArenaModelPopups> models;
  std::shared_ptr<ZibboArenaUiScreens> screens;
};

TEST_F(ArenaScreensTest, EachScreenOpensAndCloses) {
  Win();
  const ZibboArenaRecordView open = *service->GetSnapshot().OpenRecord;
  using Host = ZibboArenaScreenHost;

  // The info page: a tap does nothing until it has all shown.
  Handle info = Await(screens->ShowInfoAsync(Host::Home, {}));
  const auto infoPopup = Screen<ZibboArenaInfoPopup>();
  EXPECT_TRUE(info.Opened && infoPopup->IsVisible() && !infoPopup->CanClose());
  Advance(3);
  EXPECT_TRUE(infoPopup->CanClose());
  Click(infoPopup->tapArea);
  EXPECT_TRUE(info.Closed.IsDone());

  // The started popup, left through continue.
  auto [started, continued] =
      Await(models->OpenStartedAsync(ZibboArenaStartedViewModel::Create(open), {}));
  EXPECT_TRUE(started.Opened);
  Click(Screen<ZibboArenaStartedPopup>()->continueButton);
  EXPECT_TRUE(Await(continued));

  // The board, filled once the rows have come, with the player on it.
  Handle board =
      Await(screens->ShowBoardAsync(ZibboArenaBoardSource::Icon, Host::Home, nullptr, {}));
  const auto page = Screen<ZibboArenaBoardLayout>();
  EXPECT_TRUE(board.Opened && page->IsVisible());
  Advance(2);
  EXPECT_FALSE(page->loadingRoot->IsActiveSelf());
  EXPECT_GE(observer->reports.size(), 1u);
  EXPECT_TRUE(service->GetSnapshot().OpenRecord->SeenRank.has_value());

  // Its path bar opens the personal rewards.
  Click(page->path->GetObject());
  const auto personal = Screen<ZibboArenaPersonalRewardsPopup>();
  EXPECT_TRUE(personal->IsVisible());
  Click(personal->closeButton);
  EXPECT_FALSE(personal->IsVisible());
  Click(page->closeButton);
  EXPECT_FALSE(page->IsVisible());
  EXPECT_TRUE(board.Closed.IsDone());

  // Step rewards on the level end's screen, and a result.
  Handle steps = Await(
      screens->ShowStepRewardsAsync({{"step", {{"bulb", 5}, {"skip", 1}}}}, Host::LevelEnd, {}));
  const auto collect = Screen<ZibboArenaRewardCollectPopup>();
  EXPECT_TRUE(steps.Opened && collect->IsVisible());
  Strike(Key::Escape);
  Advance(0.5);
  EXPECT_TRUE(collect->IsVisible());  // it is left only by collecting
  collect->SetActivationStateAsync(false);
  Advance(0.5);

  ZibboArenaRecordView ended = open;
  ended.FinalRank = 1;
  Handle result = Await(
      screens->ShowResultAsync(ended, ZibboArenaPendingReward{"rank", {{"bulb", 100}, {"skip", 1}}},
                               {}, Host::LevelEnd, {}));
  const auto resultPopup = Screen<ZibboArenaResultPopup>();
  EXPECT_TRUE(result.Opened && resultPopup->IsVisible());
  EXPECT_EQ(resultPopup->Model().Chest, ZibboArenaChestTier::First);
  Advance(2);
  EXPECT_FALSE(resultPopup->Model().IsLoading);

  // Nothing plays a score without the home icon; the intro without a record shows nothing.
  EXPECT_FALSE(Await(screens->ShowScoreAsync({"k", 5, 1, 5, 5}, Host::Home, {})).Opened);
  EXPECT_FALSE(Await(screens->ShowScoreAsync({"k", 5, 1, 5, 5}, Host::LevelEnd, {})).Opened);
}

// A name is shown letter for letter, whatever markup it looks like.
TEST_F(ArenaScreensTest, ARowShowsANameAsTyped) {
  const auto row =
      Build("{Canvas: , /row: {use: content/arena/row}}")->GetInChildren<ZibboArenaBoardRowView>();
  ZibboArenaBoardRowModel model;
  model.Rank = 4;
  model.DisplayName = "<b>Zed</b> <icon=content/ui/icons#bulb> & <size=90>co";
  row->Render(model, "Player", false);
  EXPECT_EQ(StripMarkup(row->nameText->Text()), *model.DisplayName);
}

TEST_F(ArenaScreensTest, AFailingScreenLogsAndOpensNothing) {
  Win();
  // A screen the UI manager does not know.
  PonderoUIHost::Register({});
  EXPECT_FALSE(Await(screens->ShowInfoAsync(ZibboArenaScreenHost::Home, {})).Opened);
  EXPECT_TRUE(Logged("ZibboArenaInfoPopup could not be loaded."));
  CancellationSource cancelled;
  cancelled.Cancel();
  EXPECT_FALSE(Await(screens->ShowInfoAsync(ZibboArenaScreenHost::Home, cancelled.Token())).Opened);
}

TEST_F(ArenaScreensTest, TheInstallerSwapsTheRealScreensInWhileItLives) {
  const auto earlier = ZibboArenaScreens::Current();
  const Ref<Object> host = Build("ZibboArenaUiScreensInstaller:");
  const auto installed = host->Get<ZibboArenaUiScreensInstaller>()->Installed();
  EXPECT_EQ(ZibboArenaScreens::Current(), installed);
  const auto later = std::make_shared<NullZibboArenaScreens>();
  ZibboArenaScreens::SetCurrent(later);
  Destroy(host);
  Step();
  EXPECT_EQ(ZibboArenaScreens::Current(), later);  // a newer one stays
  ZibboArenaScreens::SetCurrent(earlier);
}

using ArenaUiFlowTest = EngineTest;

// The chain after a join: one screen at a time, the home held from the first of several.
TEST_F(ArenaUiFlowTest, TheChainAfterAJoinShowsOneScreenAtATimeUnderOneHold) {
  std::string log;
  int holds = 0, released = 0;
  const auto hold = [&] {
    ++holds;
    return Disposable([&] { ++released; });
  };
  std::vector<TaskSource<>> closes(3);
  const auto opener = [&](int i, bool opens = true) {
    return [&, i, opens]() -> Task<Handle> {
      log += fmt::format("open{} ", i);
      if (!opens) co_return Handle::NotOpened;
      co_return Handle(closes[i].GetTask());
    };
  };
  bool go = true;
  // One popup alone: its handle as it is, no hold.
  Handle one = Await(ZibboArenaPostJoinChain::RunAsync({opener(0)}, {}, [&] { return go; }, hold));
  EXPECT_TRUE(one.Opened);
  EXPECT_EQ(holds, 0);
  closes[0].TrySetResult();

  // Two popups and the board; the second fails to open and the board follows at once.
  closes = std::vector<TaskSource<>>(3);
  log.clear();
  Handle chain = Await(ZibboArenaPostJoinChain::RunAsync(
      {opener(0), opener(1, false)}, opener(2), [&] { return go; }, hold));
  EXPECT_EQ(log, "open0 ");
  EXPECT_EQ(holds, 1);
  closes[0].TrySetResult();
  Step(3);
  EXPECT_EQ(log, "open0 open1 open2 ");
  EXPECT_EQ(released, 1);  // once the board is up
  EXPECT_FALSE(chain.Closed.IsDone());
  closes[2].TrySetResult();
  Step(3);
  EXPECT_TRUE(chain.Closed.IsDone());

  // The test turning false while a popup shows: nothing more opens and the hold goes.
  closes = std::vector<TaskSource<>>(3);
  log.clear();
  Handle stopped = Await(ZibboArenaPostJoinChain::RunAsync(
      {opener(0), opener(1)}, opener(2), [&] { return go; }, hold));
  go = false;
  closes[0].TrySetResult();
  Step(3);
  EXPECT_EQ(log, "open0 ");
  EXPECT_TRUE(stopped.Closed.IsDone());
  EXPECT_EQ(released, holds);

  // A game that is closing opens nothing more.
  go = true;
  closes = std::vector<TaskSource<>>(3);
  log.clear();
  Handle closing = Await(ZibboArenaPostJoinChain::RunAsync(
      {opener(0), opener(1)}, opener(2), [&] { return go; }, hold));
  engine::Application::RequestQuit();
  closes[0].TrySetResult();
  Step(3);
  EXPECT_EQ(log, "open0 ");
  EXPECT_TRUE(closing.Closed.IsDone());
  EXPECT_EQ(released, holds);
  // Nor does it begin one, and a screen that it lets go of fails to open without a word.
  log.clear();
  EXPECT_FALSE(Await(ZibboArenaPostJoinChain::RunAsync(
                         {opener(0), opener(1)}, opener(2), [&] { return go; }, hold))
                   .Opened);
  EXPECT_EQ(log, "");
  const auto failing = []() -> Task<Handle> {
    throw InvalidOperationError("An empty reference to a Image was used");
    co_return Handle::NotOpened;
  };
  EXPECT_FALSE(Await(ZibboArenaPostJoinChain::OpenAsync(failing, "a popup")).Opened);
  EXPECT_FALSE(Logged("failed"));

  // The first popup failing ends it; nothing at all shows nothing.
  EXPECT_FALSE(Await(ZibboArenaPostJoinChain::RunAsync(
                         {opener(0, false), opener(1)}, opener(2), [&] { return go; }, hold))
                   .Opened);
  EXPECT_FALSE(Await(ZibboArenaPostJoinChain::RunAsync({}, {}, [&] { return go; }, hold)).Opened);
}

// Claims are acknowledged together, also those before a failing one.
struct Claimer final : IZibboArenaRewardClaimer {
  std::string log;
  ZibboArenaRewards Claim(const std::string& id) override {
    log += "claim " + id + " ";
    if (id == "bad") throw InvalidOperationError("the ledger is gone");
    if (id == "paid") return {};
    return {{"bulb", 10}};
  }
  void Complete(const std::string& id) override { log += "ack " + id + " "; }
};

TEST_F(ArenaUiFlowTest, WhatWasClaimedIsAcknowledgedOnceAndHeardOnce) {
  auto claimer = std::make_shared<Claimer>();
  int heard = 0;
  const Subscription subscription = ZibboArenaClaimFlow::Completed().Subscribe([&] { ++heard; });
  ZibboArenaRewards paid;
  ZibboArenaClaimFlow flow(claimer);
  flow.Claim({"a", "paid", "b"}, paid);
  EXPECT_EQ(claimer->log, "claim a claim paid claim b ack a ack paid ack b ");
  EXPECT_EQ(paid.Count(), 2);
  EXPECT_EQ(heard, 1);
  claimer->log.clear();
  EXPECT_THROW(flow.Claim({"c", "bad", "d"}, paid), InvalidOperationError);
  EXPECT_EQ(claimer->log, "claim c claim bad ack c ");
  EXPECT_EQ(heard, 2);
  EXPECT_THROW(ZibboArenaClaimFlow(nullptr), ArgumentError);
}

// Bulbs shown but not paid reach the counter at once; the rest once the page has gone.
struct Flights final : IHomeRewardFlights {
  std::string log;
  void HoldBulbs(int amount) override { log += fmt::format("hold {} ", amount); }
  void ReleaseBulbs(int amount) override { log += fmt::format("release {} ", amount); }
  Task<> Fly(std::string_view kind, int amount, const RewardFlightSource&) override {
    log += fmt::format("fly {} {} ", kind, amount);
    return {};
  }
};

TEST_F(ArenaUiFlowTest, BulbsAreHeldUntilTheirFlightAndPaidOnesFlyTogether) {
  Flights flights;
  TaskSource<> closed;
  bool homeHeld = false;
  RewardCollectSteps steps{
      .ShownBulbs = 30,
      .Pay = [] { return List<CollectedReward>({{"bulb", 10}, {"skip", 1}, {"bulb", 0}}); },
      .Close = [&] { return closed.GetTask(); },
      .SourceOf = [](std::string_view) { return RewardFlightSource::ScreenCenter(false); },
      .Flights = &flights,
      .HoldHome =
          [&] {
            homeHeld = true;
            return Disposable([&] { homeHeld = false; });
          },
      .Owner = "test"};
  const Task<> landed = CollectRewardsAsync(steps, ZibboArenaCollectFlights::Style());
  EXPECT_EQ(flights.log, "hold 30 release 20 ");
  EXPECT_TRUE(homeHeld);
  closed.TrySetResult();
  Await(landed);
  EXPECT_EQ(flights.log, "hold 30 release 20 release 10 fly bulb 10 fly skip 1 ");
  EXPECT_FALSE(homeHeld);

  // On the level end's screen nothing is held and nothing flies.
  steps.Flights = nullptr;
  bool payed = false;
  steps.Pay = [&] {
    payed = true;
    return List<CollectedReward>({{"bulb", 10}});
  };
  steps.Close = [] { return CompletedTask(); };
  Await(CollectRewardsAsync(steps, ZibboArenaCollectFlights::Style()));
  EXPECT_TRUE(payed && !homeHeld);
}

}  // namespace
}  // namespace pondero
