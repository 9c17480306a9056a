/*
 * Checks how a place in the level series becomes a level, and how progress through the main and
 * daily series is kept. Remote values, stored settings and the driven clock are the inputs; level
 * IDs, reached places, log warnings and analytics events are what is compared.
 */
#include "engine/storage/settings.h"
#include "game/level/level_manager.h"
#include "game/level/progress/daily_level_supplier.h"
#include "game/level/progress/main_level_supplier.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/game/config/remote_values.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class LevelProgressTest : public EngineTest {
 protected:
  // Levels 1, 2 and 10 in the first three places, and then a gap.
  MainLevelSupplier ThreeLevels() {
    // The second pair spells its keys in another case and must still be read, or the series would
    // end after one place.
    SetRemote("main_level_order_json_v2",
              R"([{"order":1,"level":1},{"ORDER":2,"Level":2},{"order":3,"level":10}])");
    LevelSceneSet scenes;
    // Level 11 is installed but has no place in the order, so the series counts three levels, not
    // four.
    for (const int id : {1, 2, 10, 11}) scenes.Add(id, {"installed"});
    return MainLevelSupplier(scenes);
  }
};

TEST_F(LevelProgressTest, TheRemoteOrderSkipsBadPairs) {
  struct Case {
    std::string json;
    LevelOrder order;
    std::string warning;
  };
  const Case cases[] = {
      {" ", {}, ""},
      {R"([{"order":5,"level":155},{"order":51,"level":120}])", {{5, 155}, {51, 120}}, ""},
      {R"([{"order":10,"level":120}])", {}, "cross-boundary pair: order=10, level=120"},
      {R"([{"order":60,"level":12}])", {}, "cross-boundary pair: order=60, level=12"},
      {R"([{"order":60,"level":170}])", {}, "out-of-range level"},
      {R"([{"order":60,"level":70},{"order":60,"level":80}])",
       {{60, 70}},
       "Duplicate order found: 60"},
      {R"([{"order":60,"level":0}])", {}, ""},
      {R"({"order":60})", {}, "Failed to parse LevelOrderManipulation"},
  };
  for (const Case& c : cases) {
    // Without this, a warning from an earlier case could satisfy a later one.
    ClearLog();
    // A refused pair leaves the rest standing: of two pairs for place 60 the first, with level 70,
    // is kept.
    EXPECT_EQ(MainLevelOrderJsonParser::Parse(c.json), c.order) << c.json;
    EXPECT_EQ(Logged(c.warning), !c.warning.empty()) << c.json;
  }
}

TEST_F(LevelProgressTest, TheOpeningBlockComesFirst) {
  MainLevelSupplier levels;
  EXPECT_EQ(levels.GetLevelID(1), "main_151");
  // After the opening block the number is the place less ten: 11 gives main_1 and 50 gives
  // main_40.
  EXPECT_EQ(levels.GetLevelID(11), "main_1");
  EXPECT_EQ(levels.GetLevelID(50), "main_40");
}

TEST_F(LevelProgressTest, OnlyWinningTheFrontierLevelAdvancesAndItSurvivesAKill) {
  MainLevelSupplier levels = ThreeLevels();
  ASSERT_EQ(levels.TotalLevelCount(), 3);
  levels.StartStage(1, 2);
  levels.SaveZibboTokenCount(1, 4);
  // Nothing is won yet, so level 1 is the frontier and winning level 2 must not move it.
  EXPECT_FALSE(levels.IncreaseReachedLevelIndex(2));
  EXPECT_TRUE(levels.IncreaseReachedLevelIndex(1));
  EXPECT_FALSE(levels.IncreaseReachedLevelIndex(1));

  Restart();
  EXPECT_EQ(Settings::GetInt("MainLevelSupplier_tarvo.pondero.reachedLevelIndex"), 1);
  // Winning level 1 also clears the stage and the token count saved for it above.
  EXPECT_EQ(levels.GetIncompleteStageNo(1), 0);
  EXPECT_FALSE(levels.TryGetSavedZibboTokenCount(1));
}

TEST_F(LevelProgressTest, AStoredIndexOutOfRangeStaysWithinTheSeries) {
  MainLevelSupplier levels = ThreeLevels();
  // The stored index counts from zero and the level number from one. With three levels the highest
  // number is 4, one past the end, so 40 gives 4 and -7 gives 1; INT32_MAX would overflow if one
  // were added before clamping.
  for (const auto& [stored, reached] : {std::pair{40, 4}, {INT32_MAX, 4}, {-7, 1}}) {
    Settings::SetInt(levels.ReachedLevelIndexKey(), stored);
    EXPECT_EQ(levels.ReachedLevelNo(), reached);
    EXPECT_FALSE(levels.IncreaseReachedLevelIndex(4));
  }
}

TEST_F(LevelProgressTest, EventsCarryThePlaceAndTheContent) {
  MainLevelSupplier levels;
  const RecordedAnalytics& analytics = RecordedAnalytics::Start();
  levels.StartStage(20, 1);
  // Place 23 sends the general start event but, unlike place 20, no event of its own; setting the
  // status to None sends nothing either.
  levels.StartStage(23, 1);
  levels.SetLevelLikeStatus(20, LikeStatus::None);
  levels.SetLevelLikeStatus(20, LikeStatus::Dislike);
  EXPECT_THAT(analytics.events,
              ElementsAre(R"(c_start_level {"level_no":"0020","level_id":"main_10","stage":"01",)"
                          R"("bulb_count":0,"life_count":0,"source":"unknown"})",
                          "c_start_level_0020 {}", StartsWith("c_start_level {"),
                          R"(c_thumbs_down {"level_no":"0020","level_id":"main_10"})"));
}

TEST_F(LevelProgressTest, ANewDailyBeginsAtThreeInTheMorning) {
  DailyLevelSupplier daily;
  // One minute before three the day still counts as 22 May, which is the date expected for daily 1
  // below.
  Time::Drive(DateTime::Utc(2025, 5, 23, 2, 59).Ticks());
  EXPECT_EQ(daily.GetTodayDailyNo(), 1);
  // The wait is zero while today's daily is still open; once it is won, the minute left until
  // three is given.
  EXPECT_EQ(daily.GetNextDailyTime(), TimeSpan::Zero());
  EXPECT_TRUE(daily.IncreaseReachedLevelIndex(1));
  EXPECT_EQ(daily.GetNextDailyTime(), TimeSpan::FromMinutes(1));
  Advance(60);
  EXPECT_FALSE(daily.IsDailyCompletedToday());
  EXPECT_EQ(daily.GetDateAsEventString(1), "05/22/2025");

  SetRemote("daily_manipulation_data",
            R"({"dailyManipulationData":[{"dailyNo":7,"levelID":"daily_3"}]})");
  EXPECT_EQ(daily.GetLevelID(7), "daily_3");
  SetRemote("daily_manipulation_data", "[not json");
  // Data that can't be parsed drops the earlier override, and daily 7 falls back to its own
  // number.
  EXPECT_EQ(daily.GetLevelID(7), "daily_7");
}

}  // namespace
}  // namespace pondero
