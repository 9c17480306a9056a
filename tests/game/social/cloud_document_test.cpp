/*
 * Tests how a stored cloud document is read, accepted or refused, captured from the device and
 * written back to it. The device is a FakeProgressStore handed to ProgressStores, so a test sets
 * its fields, runs ProgressSnapshot and reads the fields again. Accept() follows the sign-in path
 * from stored text to sanitized snapshot. The future-schema lock is kept by ProgressSyncService
 * and not by the fixture, so a test that checks it has to reset it first.
 */
#include "engine/storage/settings.h"
#include "game/social/cloud/cloud_document_reader.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/cloud/stage_ref.h"
#include "game/social/sync/progress_sync_service.h"
#include "tests/game/social/fake_progress_store.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class CloudDocumentTest : public EngineTest {
 protected:
  // Member initializers run before this body, so store already points to the fake. The pointer is
  // shared, so later changes made by a test reach the code under test.
  CloudDocumentTest() { ProgressStores::OverrideForTesting(store); }

  // What a sign-in sync makes of a stored text: a document, or nothing and whether it is
  // unreadable.
  static std::pair<std::optional<ProgressSnapshot>, bool> Accept(const std::string& stored) {
    // An exception from any step, be it parsing, reading fields or sanitizing, counts as
    // unreadable.
    try {
      const std::string text = CloudDocumentReader::ToJsonString(Json::Parse(stored)).value_or("");
      auto accepted = ProgressSyncService::Sanitize(ProgressSnapshot::FromJson(Json::Parse(text)));
      // Read after Sanitize, which can set the lock. A refusal with the lock set means the
      // document comes from a later schema, not that it is damaged.
      return {accepted, !accepted && !ProgressSyncService::FutureSchemaLocked()};
    } catch (const std::exception&) {
      return {std::nullopt, true};
    }
  }

  std::shared_ptr<FakeProgressStore> store = std::make_shared<FakeProgressStore>();
};

TEST_F(CloudDocumentTest, StoredDocumentsAreAcceptedOrRefusedByTheirContent) {
  struct Case {
    const char* stored;
    bool accepted, unreadable, locks;
  };
  // A missing level is accepted, but a level of 0 or below is refused. Schema 2 is refused without
  // being called unreadable, and it sets the lock.
  for (const Case& c : {
           Case{"{}", true, false, false},
           Case{R"({"schemaVersion": 0, "reachedLevel": 3})", true, false, false},
           Case{R"({"reachedLevel": 0})", false, true, false},
           Case{R"({"reachedLevel": -2})", false, true, false},
           Case{R"("{\"reachedLevel\": 4}")", true, false, false},  // a quoted text, unwrapped once
           Case{"7", false, true, false},
           Case{"[1]", false, true, false},
           Case{R"({"reachedLevel": "high"})", false, true, false},
           Case{R"({"schemaVersion": 2, "reachedLevel": 5})", false, false, true},
       }) {
    // Without this reset, a lock set by one row would show up in the checks of the next.
    ProgressSyncService::SetFutureSchemaLock(false);
    const auto [document, unreadable] = Accept(c.stored);
    EXPECT_EQ(document.has_value(), c.accepted) << c.stored;
    EXPECT_EQ(unreadable, c.unreadable) << c.stored;
    EXPECT_EQ(ProgressSyncService::FutureSchemaLocked(), c.locks) << c.stored;
  }
  // The last row left the lock set, and a document without a later schema is accepted all the
  // same.
  EXPECT_TRUE(Accept("{}").first->LooksLikeFreshInstall());
  // Reading accepts a level above 10000. The ceiling is enforced only when the document is
  // applied, as a later test shows.
  EXPECT_EQ(Accept(R"({"reachedLevel": 10001})").first->reachedLevel, 10001);
}

TEST_F(CloudDocumentTest, StageReferences) {
  int level = 0, stage = 0;
  // A leading space is tolerated. The level must be above zero, and there must be exactly two
  // parts with neither empty.
  EXPECT_TRUE(StageRef::TryParse(" 2_3", level, stage));
  EXPECT_EQ(std::pair(level, stage), std::pair(2, 3));
  for (const char* bad : {"0_1", "-1_2", "3_", "_3", "3_4_5", "", "3"})
    EXPECT_FALSE(StageRef::TryParse(bad, level, stage)) << bad;
  // Blank ids and repeats are dropped and the rest is sorted, so the same tutorials give the same
  // list in whatever order they were finished.
  EXPECT_EQ(TutorialProgressSection::Normalize(std::vector<std::string>{" ", "b", "a", "b"}),
            (std::vector<std::string>{"a", "b"}));
}

TEST_F(CloudDocumentTest, ACaptureRoundTripsAndKeepsWhatALaterVersionAdded) {
  store->reached = 3;
  store->completed = {{1, 1}, {2, 3}};
  store->hints = {{{2, 1}, 2}};
  // Above the limit on purpose: the capture lowers it to 999.
  store->boosters["skip"] = 5000;
  store->tutorials = {"b", "a"};
  ProgressSnapshot captured = ProgressSnapshot::CaptureLocal();
  // The store has no such section, so the capture leaves it out, whereas a fresh snapshot writes
  // it.
  EXPECT_FALSE(captured.ToJson().Has("welcomeBackV1"));
  Json json = captured.ToJson();
  // A section this code does not know must survive reading and writing, or saving from here would
  // erase what a later version stored.
  json.Set("futureSection", Json::Object({{"x", 1}}));
  const ProgressSnapshot read = ProgressSnapshot::FromJson(json);
  EXPECT_EQ(read.ToJson(), json);
  EXPECT_EQ(*read.completedStages, (std::vector<std::string>{"1_1", "2_3"}));
  EXPECT_EQ(read.boosters->counts->back(), std::pair(std::string("skip"), 999));
  EXPECT_EQ(*read.tutorials->completed, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ProgressSnapshot::CreateFresh().ToJson().Has("welcomeBackV1"));
}

TEST_F(CloudDocumentTest, ApplyingWritesEveryStageOfTheRangeAndClampsWhatIsOutOfBounds) {
  // The device is ahead of the cloud at level 6 against 3. Stages up to the higher of the two must
  // be rewritten, or 5_1 and 6_2 would stay completed after the restore.
  store->reached = 6;
  store->completed = {{5, 1}, {6, 2}};
  store->boosters["hint"] = 4;
  // Bad values are clamped or dropped one by one and do not spoil the rest: -5 coins become 0, 9
  // lives become 5, and an unreadable time, "5_11", "x" and the unknown "magic" have no effect.
  // "hint" is missing from the counts, so the device's 4 goes to 0.
  const ProgressSnapshot cloud = ProgressSnapshot::FromJson(Json::Parse(R"({
      "reachedLevel": 3, "coinCount": -5, "lifeCount": 9, "nextLifeTimeUtc": "soon",
      "completedStages": ["1_1", "5_11", "x"], "unlocksV1": {"hintCounts": {"1_2": 0, "2_1": 3}},
      "boostersV1": {"counts": {"skip": 5000, "magic": 4}, "openingGiftVersion": -1}})"));
  EXPECT_TRUE(cloud.ApplyToLocal());
  EXPECT_EQ(store->reached, 3);
  EXPECT_EQ(store->bulbs, 0);
  EXPECT_EQ(store->lives, 5);
  EXPECT_EQ(store->completed, (std::set<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(store->hints, (std::map<std::pair<int, int>, int>{{{2, 1}, 3}}));
  EXPECT_EQ(store->boosters,
            (std::map<std::string, int>{{"hint", 0}, {"skip", 999}, {"super_hint", 0}}));
  // Play in progress is cleared for both the new reached level and the old one.
  EXPECT_EQ(store->clearedLevels, (std::vector<int>{3, 6}));
  // The mark is off again at the end, so the next capture does not take this restore for an
  // interrupted one.
  EXPECT_FALSE(store->restoreMark);
  EXPECT_EQ(store->restoredNotices, 1);
  EXPECT_TRUE(Settings::Has(ProgressSnapshot::LocalBackupKey));
}

// The device says when it will not take a document, so that its caller does not act as if it had.
TEST_F(CloudDocumentTest, ADocumentTheDeviceRefusesChangesNothing) {
  ProgressSnapshot high;
  // One above the ceiling of 10000.
  high.reachedLevel = 10001;
  EXPECT_FALSE(high.ApplyToLocal());
  EXPECT_TRUE(Logged("exceeds the ceiling 10000; restore skipped."));
  // The next snapshot is empty and so within the ceiling, which leaves the store not being ready
  // as the reason for the refusal.
  store->ready = false;
  EXPECT_FALSE(ProgressSnapshot().ApplyToLocal());
  EXPECT_EQ(store->persists, 0);
  ClearLog();
}

TEST_F(CloudDocumentTest, AnInterruptedRestoreMakesTheDeviceLookFresh) {
  store->reached = 9;
  // The state left behind by a restore that stopped halfway. It outweighs level 9 when the capture
  // is judged.
  store->restoreMark = true;
  const ProgressSnapshot captured = ProgressSnapshot::CaptureLocal();
  EXPECT_TRUE(captured.restoreInterrupted && captured.LooksLikeFreshInstall());
  ProgressSnapshot upload = captured;
  // Called on a copy of the snapshot, yet it also clears the mark on the device.
  upload.MarkSavedNow();
  EXPECT_FALSE(store->restoreMark);
  EXPECT_FALSE(ProgressSnapshot::FromJson(upload.ToJson()).LooksLikeFreshInstall());
  ClearLog();
}

}  // namespace
}  // namespace pondero
