/*
 * Checks the record that lets a fail flow cut off by the app's end be settled at the next launch.
 * Tracking asks each handler for its state and saves it with the level. Resolving hands each state
 * back to the handler with the same id, and ending the tracking drops the record.
 */
#include "engine/async/wait.h"
#include "engine/storage/settings.h"
#include "game/flow/fail/abandon_record.h"
#include "game/flow/fail/abandon_registry.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace Registry = FailFlowAbandonRegistry;
constexpr auto kKey = PlayerPrefsFailFlowAbandonRecordStore::PlayerPrefsKey;

struct Handler final : IFailFlowAbandonHandler {
  std::string HandlerId() const override { return id; }
  Task<std::optional<std::string>> CaptureStateAsync(FailFlowContext, CancellationToken) override {
    // Waiting a frame keeps the capture open, so a test can end the tracking while it is still
    // running.
    co_await NextFrame();
    if (id == "broken") throw IoError("no state");
    co_return id + "-run";
  }
  Task<> HandleAbandonedAsync(FailFlowContext context, std::string state,
                              CancellationToken) override {
    settled += fmt::format("{} at {}", state, context.levelId);
    return {};
  }
  std::string id, settled;
};

class AbandonTest : public EngineTest {
 protected:
  static std::shared_ptr<Handler> Add(std::string id) {
    const auto handler = std::make_shared<Handler>();
    handler->id = std::move(id);
    Registry::Register(handler);
    return handler;
  }
  static Task<> Lose() { return Registry::BeginTrackingAsync({12, "main_7", 2, 5, "gameplay"}); }
};

TEST_F(AbandonTest, AKilledFailFlowIsSettledOnceAtTheNextLaunch) {
  for (const auto id : {"quest", "broken", "arena"}) Add(id);
  Await(Lose());
  EXPECT_TRUE(Logged("handler 'broken' failed to capture state: no state"));
  EXPECT_THAT(
      Settings::GetString(kKey),
      testing::EndsWith(
          R"(","LevelNo":12,"LevelId":"main_7","StageNo":2,"MistakeCount":5,)"
          R"("Source":"gameplay","CapturedStates":{"quest":"quest-run","arena":"arena-run"}})"));

  Restart();
  // The second handler with the same id takes the place of the first. Quest is not registered
  // again, so its state finds no taker.
  const auto replaced = Add("arena");
  const auto arena = Add("arena");
  Await(Registry::ResolveAbandonedAsync());
  // A second call must find nothing: settled is appended to, so a repeat would show up twice.
  Await(Registry::ResolveAbandonedAsync());
  EXPECT_EQ(arena->settled, "arena-run at main_7");
  EXPECT_EQ(replaced->settled, "");
  EXPECT_EQ(LogCount("has no handler 'quest'"), 1);
}

TEST_F(AbandonTest, NeitherContinuingEarlyNorReloadingTheSceneIsAbandoning) {
  const auto quest = Add("quest");
  const Task<> capture = Lose();
  // The capture finishes after this and must not write the record then.
  Registry::EndTracking();
  Await(capture);
  EXPECT_FALSE(Settings::Has(kKey));

  Await(Lose());
  // Without a restart in between the player is still in the same run, so the record is dropped and
  // no handler is called.
  Await(Registry::ResolveAbandonedAsync());
  EXPECT_EQ(quest->settled, "");
  EXPECT_FALSE(Settings::Has(kKey));
}

}  // namespace
}  // namespace pondero
