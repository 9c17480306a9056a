/*
 * Tests how a quest's run data and its analytics state share a single settings entry. Each storage
 * writes its own part of one JSON text and must leave the other's part alone; the entry goes once
 * both are cleared. The tests also read and plant the raw text, to fix the stored format and what
 * happens when it is damaged.
 */
#include <gtest/gtest.h>

#include "engine/storage/settings.h"
#include "game/quest/model/quest_storage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// Has to equal the key the storages use, since the tests go to the settings directly.
constexpr std::string_view kKey = "com.tarvo.zibboQuest.data";

class QuestStorageTest : public EngineTest {
 protected:
  PlayerPrefsZibboQuestEventStorage events;
  PlayerPrefsZibboQuestAnalyticsStateStorage analytics;

  std::optional<ZibboQuestEventSaveData> LoadEvents() { return Await(events.LoadAsync({})); }
};

TEST_F(QuestStorageTest, EachDocumentReplacesOnlyItsOwnPart) {
  Await(analytics.SaveAsync(ZibboQuestAnalyticsSaveData{.RunId = "r"}, {}));
  ZibboQuestEventSaveData run;
  run.State = ZibboQuestEventState::Active;
  run.RunStartedAtUtc = DateTime::Utc(2025, 3, 10, 8, 0);
  Await(events.SaveAsync(run, {}));
  const std::string text = Settings::GetString(kKey);
  // The order in the text is fixed: the event part comes first although it was saved second.
  EXPECT_LT(text.find("\"EventData\""), text.find("\"AnalyticsData\""));
  // The state is stored as a number, so renumbering the enum would misread saved runs.
  EXPECT_NE(text.find("\"State\":2"), std::string::npos);
  EXPECT_NE(text.find("\"RunStartedAtUtc\":\"2025-03-10T08:00:00Z\""), std::string::npos);
  EXPECT_EQ(text.find("CooldownEndsAtUtc"), std::string::npos);  // Absent values are left out.
  EXPECT_EQ(Await(analytics.LoadAsync({}))->RunId, "r");

  Await(analytics.ClearAsync({}));
  Await(events.ClearAsync({}));
  EXPECT_FALSE(Settings::Has(kKey));
}

TEST_F(QuestStorageTest, CopiesAreNotTheStoredDocument) {
  ZibboQuestEventSaveData run;
  run.Participants.push_back({.ParticipantId = "local-player", .IsLocalPlayer = true});
  Await(events.SaveAsync(run, {}));
  std::optional<ZibboQuestEventSaveData> loaded = LoadEvents();
  loaded->Participants[0].CurrentStep = 5;
  // Neither the loaded copy nor the object handed out by Current may reach the stored text without
  // a save.
  events.Current()->Participants[0].CurrentStep = 6;
  EXPECT_EQ(LoadEvents()->Participants[0].CurrentStep, 0);
}

TEST_F(QuestStorageTest, DamagedAndSparseTextsLoad) {
  Settings::SetString(kKey, "{not json");
  EXPECT_FALSE(LoadEvents());
  EXPECT_TRUE(Logged(
      "Failed to parse Zibbo Quest data from PlayerPrefs. Resetting local Zibbo Quest storage."));
  Await(analytics.SaveAsync(ZibboQuestAnalyticsSaveData{.RunId = "r"}, {}));
  // The unreadable text counts as no data, so the next save writes only its own part.
  EXPECT_EQ(Settings::GetString(kKey).find("EventData"), std::string::npos);

  // Null lists become empty, a missing state takes its default and unknown members are passed
  // over.
  Settings::SetString(kKey, R"({"EventData": {"Participants": null, "Reward": null, "Extra": 1}})");
  const auto sparse = LoadEvents();
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->State, ZibboQuestEventState::Available);
  EXPECT_TRUE(sparse->Participants.empty());
  EXPECT_FALSE(sparse->Reward);

  // Valid JSON, but it holds no document, so there is nothing to load.
  Settings::SetString(kKey, "null");
  EXPECT_FALSE(LoadEvents());
  CancellationSource cancelled;
  cancelled.Cancel();
  // The exception comes from the call itself; no task is awaited here.
  EXPECT_THROW(events.LoadAsync(cancelled.Token()), CancelledError);
}

}  // namespace
}  // namespace pondero
