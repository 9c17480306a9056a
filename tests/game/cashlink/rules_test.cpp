/*
 * Checks the rules behind the cash link offers: reading the config text, deciding when a popup
 * shows by itself, choosing which provider to offer, and judging claims and retry delays. Text,
 * state, level and time go in as arguments and a decision comes back, so no engine is started. The
 * scheduler tests feed the state that RecordShow returns into the next question, which is how the
 * limits build up from one show to another.
 */
#include <gtest/gtest.h>

#include "game/cashlink/config/cash_link_config.h"
#include "game/cashlink/rules/scheduler.h"
#include "game/cashlink/rules/selection_policy.h"

namespace pondero {
namespace {

TEST(CashLinkConfigTest, UnusableTextGivesTheDefaults) {
  // Blank text, broken JSON, an array as the root and a section of the wrong type end the same
  // way: no exception, and the defaults.
  for (const char* text : {"", "  ", "not json", "[1,2]", "{\"common\": 5}"}) {
    const CashLinkConfigPtr config = CashLinkConfig::Parse(text);
    EXPECT_EQ(config->Common.StartLevel, 10) << text;
    EXPECT_TRUE(config->Common.ShowInfoFirst);
    EXPECT_EQ(config->Common.ReshowAfterDays, 3);
    EXPECT_EQ(config->Common.ReshowIntervalDays, 7);
    EXPECT_EQ(config->Common.DailyShowCount, 2);
    EXPECT_EQ(config->Common.LevelInterval, 3);
    EXPECT_TRUE(config->Selection.Priority.empty());
    EXPECT_TRUE(config->Providers().empty());
  }
}

TEST(CashLinkConfigTest, ReadersKeepTheDefaultForTheWrongType) {
  const struct {
    const char* value;
    int startLevel;
  } cases[] = {{"\"12\"", 10}, {"12.5", 12}, {"13.5", 14}, {"3000000000", 10}, {"null", 10}};
  for (const auto& [value, startLevel] : cases) {
    const auto config = CashLinkConfig::Parse(std::string("{\"common\":{\"start_level\":") + value +
                                              ",\"show_info_first\":0}}");
    EXPECT_EQ(config->Common.StartLevel, startLevel) << value;
    // The number 0 is not taken for false: it has the wrong type, so the default of true stays.
    EXPECT_TRUE(config->Common.ShowInfoFirst);
  }
}

TEST(CashLinkConfigTest, ProviderBlocksKeepExtrasFlagsAndPriority) {
  const auto config = CashLinkConfig::Parse(R"({
    "selection": {"priority": ["freecash", 7, "coinvale", "freecash"]},
    "freecash": true,
    "Coinvale": {"active": true},
    "coinvale": {"active": "true", "link_reward": -5, "max_level": -7,
                 "offer_campaign_key": "spring", "hide_for_acquired": true, "weight": 3}})");
  // The number 7 is dropped, but the repeated freecash is kept; the selection policy removes
  // repeats later.
  EXPECT_EQ(config->Selection.Priority,
            (std::vector<std::string>{"freecash", "coinvale", "freecash"}));
  // A provider's block has to be an object, so a bare true gives none.
  EXPECT_EQ(config->GetProvider("freecash"), nullptr);
  const ProviderConfigSnapshot* block = config->GetProvider("coinvale");
  ASSERT_NE(block, nullptr);
  // The text "true" is not a boolean, so the provider stays off.
  EXPECT_FALSE(block->Active);
  // A negative reward is raised to 0, while a negative max level is kept as written.
  EXPECT_EQ(block->LinkReward, 0);
  EXPECT_EQ(block->MaxLevel, -7);
  EXPECT_EQ(block->GetExtra("offer_campaign_key"), "spring");
  // The name active belongs to a field of the block and weight is a number, so neither can be read
  // as an extra.
  EXPECT_EQ(block->GetExtra("active"), "");
  EXPECT_EQ(block->GetExtra("weight"), "");
  EXPECT_TRUE(block->GetFlag("hide_for_acquired", false));
  EXPECT_FALSE(block->GetFlag("missing", false));
  // Ids are matched with their case, so Coinvale and coinvale are two blocks with their own
  // values.
  EXPECT_TRUE(config->GetProvider("Coinvale")->Active);
}

class SchedulerTest : public testing::Test {
 protected:
  SchedulerConfig config = SchedulerConfig::From({});
  DateTime day0 = DateTime::Utc(2026, 3, 1, 12);
  // Asks about a moment given in whole days from day0. The config is read at the call, so a test
  // can change it between two questions.
  bool Due(const SchedulerState& state, int dayOffset, int level, double sessionMinutes = 0) {
    return CashLinkScheduler::ShouldAutoShow(config, state, day0.AddDays(dayOffset), level,
                                             TimeSpan::FromMinutes(sessionMinutes));
  }
};

TEST_F(SchedulerTest, TheFirstShowNeedsOnlyTheStartLevel) {
  EXPECT_FALSE(Due({}, 0, 9));
  EXPECT_TRUE(Due({}, 0, 10));
  // A first-show mark without its date counts as not shown.
  EXPECT_TRUE(Due({.FirstShowDone = true, .ShowsToday = 9, .LastShowLevel = 99}, 0, 10));
}

TEST_F(SchedulerTest, ReshowsFollowTheDaysTheDailyCapAndTheLevelInterval) {
  SchedulerState state = CashLinkScheduler::RecordShow({}, day0, 12, "coinvale");
  // The first show does not count towards the daily cap.
  EXPECT_EQ(state.ShowsToday, 0);
  EXPECT_FALSE(Due(state, 1, 20));
  EXPECT_FALSE(Due(state, 2, 20));
  // Reshows begin 3 days after the first show and need 3 levels more than the last one: 12 + 3 =
  // 15, so 14 is too low.
  EXPECT_FALSE(Due(state, 3, 14));
  EXPECT_TRUE(Due(state, 3, 15));
  state = CashLinkScheduler::RecordShow(state, day0.AddDays(3), 15, "coinvale");
  EXPECT_EQ(state.ShowsToday, 1);
  EXPECT_FALSE(Due(state, 3, 17));
  EXPECT_TRUE(Due(state, 3, 18));
  state = CashLinkScheduler::RecordShow(state, day0.AddDays(3), 18, "coinvale");
  EXPECT_EQ(state.ShowsToday, 2);
  // Two reshows on day 3 use up the daily cap, so even level 40 does not help.
  EXPECT_FALSE(Due(state, 3, 40));
  // A new day alone does not open the next reshow: it waits for the interval of 7 days, 3 + 7 =
  // 10.
  for (int day = 4; day <= 9; ++day) EXPECT_FALSE(Due(state, day, 40)) << day;
  EXPECT_TRUE(Due(state, 10, 40));
  EXPECT_FALSE(Due(state, -1, 40));  // a clock set back
}

TEST_F(SchedulerTest, IntervalBelowOneNeverReopensAndTheSessionDelayCounts) {
  const SchedulerState shown = CashLinkScheduler::RecordShow({}, day0, 12, "coinvale");
  // Day 3 is open with the default interval of 7, so the zero alone closes it.
  config.ReshowIntervalDays = 0;
  EXPECT_FALSE(Due(shown, 3, 40));
  // With no days to wait, a reshow is possible on the day of the first show, which leaves the
  // session delay to decide: 4.99 minutes are too few and exactly 5 are enough.
  config = SchedulerConfig::From({.ReshowAfterDays = 0, .SessionDelayMinutes = 5});
  EXPECT_FALSE(Due(shown, 0, 40, 4.99));
  EXPECT_TRUE(Due(shown, 0, 40, 5));
  // A negative delay is raised to zero.
  EXPECT_EQ(SchedulerConfig::From({.SessionDelayMinutes = -3}).SessionDelay, TimeSpan());
}

// Leaves the other fields at their defaults; a test sets those it is about.
ProviderSelectionInput Input(std::string id, bool active = true) {
  return {.Id = std::move(id), .Active = active};
}

TEST(CashLinkSelectionTest, PriorityOrdersAndFilters) {
  const std::vector inputs{Input("coinvale"), Input("freecash")};
  // The priority list is also a filter: coinvale is active but not named, so it is not offered.
  const SelectionResult onlyFreecash =
      CashLinkSelectionPolicy::Select(inputs, {"freecash"}, 10, 12);
  EXPECT_EQ(onlyFreecash.LinkCandidates, std::vector<std::string>{"freecash"});
  EXPECT_EQ(onlyFreecash.EntryProviderId, "freecash");
  // An id without a provider is skipped and a repeated one is offered once.
  const SelectionResult unknownThenTwice =
      CashLinkSelectionPolicy::Select(inputs, {"other", "freecash", "freecash"}, 10, 12);
  EXPECT_EQ(unknownThenTwice.LinkCandidates, std::vector<std::string>{"freecash"});
  // Level 9 is below the start level of 10, so there is no entry at all.
  EXPECT_EQ(CashLinkSelectionPolicy::Select(inputs, {}, 10, 9).EntryMode,
            CashLinkEntryMode::Hidden);
}

TEST(CashLinkSelectionTest, TheLevelWindowAndTheRewardHub) {
  ProviderSelectionInput capped = Input("coinvale");
  capped.MinLevel = 12;
  capped.MaxLevel = 14;
  // Both ends belong to the window, and the provider's own minimum of 12 holds although the start
  // level is 10.
  for (const auto& [level, within] : {std::pair{11, false}, {12, true}, {14, true}, {15, false}})
    EXPECT_EQ(CashLinkSelectionPolicy::IsWithinWindow(capped, 10, level), within) << level;
  capped.MaxLevel = 0;
  EXPECT_FALSE(CashLinkSelectionPolicy::IsWithinWindow(capped, 0, 1));

  ProviderSelectionInput hub = Input("freecash");
  hub.Linked = hub.SupportsRp = hub.RpActive = hub.RpAvailable = true;
  // Level 3 is too low for a link offer, yet a linked provider with rewards available still gets
  // the entry. An empty priority list filters nobody out.
  const SelectionResult result =
      CashLinkSelectionPolicy::Select({Input("coinvale"), hub}, {}, 10, 3);
  EXPECT_EQ(result.EntryMode, CashLinkEntryMode::RewardProgression);
  EXPECT_EQ(result.EntryProviderId, "freecash");
  EXPECT_TRUE(result.LinkCandidates.empty());  // below the start level
}

TEST(CashLinkPolicyTest, ClaimsAndRetryDelays) {
  EXPECT_FALSE(CvleClaimEvaluator::IsCompleted(std::nullopt));
  EXPECT_FALSE(CvleClaimEvaluator::IsCompleted(std::vector<bool>{}));
  // One true is enough, here the last of three.
  EXPECT_TRUE(CvleClaimEvaluator::IsCompleted(std::vector{false, false, true}));
  const auto& delays = ConfirmationPolicy::DefaultDelays();
  EXPECT_EQ(ConfirmationPolicy::NextDelay(delays, 0), TimeSpan::FromSeconds(15));
  EXPECT_EQ(ConfirmationPolicy::NextDelay(delays, 2), TimeSpan::FromSeconds(60));
  // The index counts from 0 and there are three delays, so 3 is past the end: no value means no
  // further try, and a negative index gives the same.
  EXPECT_EQ(ConfirmationPolicy::NextDelay(delays, 3), std::nullopt);
  EXPECT_EQ(ConfirmationPolicy::NextDelay(delays, -1), std::nullopt);
  // A negative delay is raised to zero rather than passed on.
  EXPECT_EQ(ConfirmationPolicy::NextDelay({TimeSpan::FromSeconds(-5)}, 0), TimeSpan());
}

}  // namespace
}  // namespace pondero
