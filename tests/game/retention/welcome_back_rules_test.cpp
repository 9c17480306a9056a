/*
 * Tests the rules that decide whether a returning player gets a gift, which tier it is and what it
 * holds. They are plain functions: an input with the time, the level, the configuration and the
 * known records goes in, a decision comes out, and the next record is made from both. Before
 * deciding, the local and cloud records are merged into one. The tests begin with an input that
 * earns a gift and change one thing at a time.
 */
#include "game/retention/welcome_back/welcome_back_rules.h"

#include <gtest/gtest.h>

namespace pondero {
namespace {

const DateTime kNow = DateTime::Utc(2026, 3, 1, 10, 20, 30);

// The level matches that of the default input, so a gift is not refused for a level won since.
// Negative days put the activity in the future.
WelcomeBackRecord ActiveDaysAgo(double days, int level = 20) {
  return {.LastActiveUtc = kNow.AddDays(-days), .LastActiveLevel = level};
}

// Migration counts as done, so an input without a record has nothing to be measured from unless a
// test allows it.
WelcomeBackDecisionInput Input(std::optional<WelcomeBackRecord> record, int level = 20) {
  return {.NowUtc = kNow,
          .LocalToday = kNow.Date(),
          .ReachedLevel = level,
          .CurrentReachedLevel = level,
          .LocalRecord = std::move(record),
          .MigrationDone = true};
}

TEST(WelcomeBackConfigTest, BadValuesFallBackAndTiersAreSanitised) {
  const WelcomeBackConfig config = WelcomeBackConfigs::Parse(
      R"({"min_level": -5, "min_days_between_gifts": -1, "max_gift_count": -3,
          "tiers": [null, {"min_days": 0, "bulb": 9}, {"min_days": 30, "bulb": 1, "hint": -4},
                    {"min_days": 3, "bulb": 2}, {"min_days": 30, "bulb": 5}]})");
  EXPECT_TRUE(config.Enabled);
  // A bad minimum level goes back to its default of 10, while the negative values below it are
  // raised to 0, which is a setting of its own.
  EXPECT_EQ(config.MinLevel, 10);
  EXPECT_EQ(config.MinDaysBetweenGifts, 0);
  EXPECT_EQ(config.MaxGiftCount, 0);
  // Of five entries two remain: the null, the one for 0 days and the second one for 30 days are
  // dropped, and the rest are sorted by days.
  ASSERT_EQ(config.Tiers.Count(), 2);
  EXPECT_EQ(config.Tiers[0].MinDays, 3);
  EXPECT_EQ(config.Tiers[1].Bulb, 1);  // The first of the two written for 30 days.
  EXPECT_EQ(config.Tiers[1].Hint, 0);
  EXPECT_EQ(WelcomeBackConfigs::Parse(R"({"tiers": []})").Tiers,
            WelcomeBackConfig::CompiledTiers());
  // Writing the cleaned configuration and reading it again must change nothing.
  EXPECT_EQ(WelcomeBackConfigs::Parse(WelcomeBackConfig::ToJson(config)).Tiers, config.Tiers);
}

TEST(WelcomeBackRulesTest, TheTierFollowsTheWholeDaysAway) {
  struct Case {
    double days;
    WelcomeBackDecisionKind kind;
    // Tiers count from 1; 0 stands for no gift.
    int tier;
  };
  // Days are rounded down before the tiers are looked up: 6.99 counts as 6 and earns nothing, 59.5
  // counts as 59 and stays in the second tier. Activity in the future, as after a clock set back,
  // earns nothing.
  for (const auto& [days, kind, tier] : std::vector<Case>{{0, WelcomeBackDecisionKind::None, 0},
                                                          {6.99, WelcomeBackDecisionKind::None, 0},
                                                          {7, WelcomeBackDecisionKind::Gift, 1},
                                                          {59.5, WelcomeBackDecisionKind::Gift, 2},
                                                          {60, WelcomeBackDecisionKind::Gift, 3},
                                                          {-3, WelcomeBackDecisionKind::None, 0}}) {
    const WelcomeBackDecision decision = WelcomeBackRules::Decide(Input(ActiveDaysAgo(days)));
    EXPECT_EQ(decision.Kind, kind) << days;
    EXPECT_EQ(decision.Tier, tier) << days;
  }
}

TEST(WelcomeBackRulesTest, WithAdsRemovedTheAdFreeTimeBecomesBulbsAndSumsSaturate) {
  WelcomeBackDecisionInput input = Input(ActiveDaysAgo(8));
  input.IsAdsRemoved = true;
  // Eight days away is the first tier. The list has no ad-free time, which would be worthless
  // here; its replacement is part of the 1300 bulbs.
  EXPECT_EQ(
      WelcomeBackRules::Decide(input).Items,
      (List<EventRewardItem>{
          {"bulb", 1300}, {"hint", 3}, {"super_hint", 1}, {"skip", 1}, {"eternal_life", 240}}));
  // 2147483000 + 1000 passes the largest int, so the sum stops there and does not turn negative.
  // Kinds with an amount of 0 are left out of the list.
  EXPECT_EQ(
      WelcomeBackRules::ItemsFor({.MinDays = 1, .Bulb = 2147483000, .AdsRemovedBulb = 1000}, true),
      (List<EventRewardItem>{{"bulb", 2147483647}}));
}

TEST(WelcomeBackRulesTest, SkipReasonsComeInTheirOrder) {
  WelcomeBackDecisionInput input = Input(ActiveDaysAgo(8));
  input.Config.Enabled = false;
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::Disabled);
  // The feature is still disabled, yet the level is the reason given: it is checked first.
  input.ReachedLevel = 5;
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::BelowMinLevel);

  // Active at level 19 and now at 20: a level has been won since the record was written, so the
  // absence it shows is not real.
  input = Input(ActiveDaysAgo(8, 19));
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::LevelIncreased);
  input = Input(ActiveDaysAgo(40));
  // Forty days away would earn a gift, but the last one was 29 days ago, still within the default
  // interval.
  input.LocalRecord->LastGiftUtc = kNow.AddDays(-29);
  input.LocalRecord->GiftCount = 1;
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::MinInterval);
  // An interval of 0 turns that check off, so the limit on the number of gifts comes to bear.
  input.Config.MinDaysBetweenGifts = 0;
  input.Config.MaxGiftCount = 1;
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::MaxGifts);
  // A limit of 0 means no limit, not no gifts. What is left to refuse is a tier that holds
  // nothing.
  input.Config.MaxGiftCount = 0;
  input.Config.Tiers = {{.MinDays = 7}};
  EXPECT_EQ(WelcomeBackRules::Decide(input).Reason, WelcomeBackSkipReason::EmptyTier);

  input = Input(ActiveDaysAgo(8));
  // Holds within one run of the game, whatever the record says.
  input.GiftGrantedThisProcess = true;
  EXPECT_EQ(WelcomeBackRules::Decide(input).Kind, WelcomeBackDecisionKind::None);
}

TEST(WelcomeBackRulesTest, APlayerWithoutRecordIsMeasuredFromTheLastDailyGiftOnce) {
  WelcomeBackDecisionInput input = Input(std::nullopt);
  input.MigrationDone = false;
  // With no record, the date of the last daily gift stands in for the last activity.
  input.LastClaimLocalDate = kNow.Date().AddDays(-8);
  const WelcomeBackDecision decision = WelcomeBackRules::Decide(input);
  EXPECT_EQ(decision.Kind, WelcomeBackDecisionKind::Gift);
  EXPECT_EQ(decision.RecordSource, WelcomeBackRecordSource::Migration);
  EXPECT_EQ(decision.DaysAway, 8);
  EXPECT_EQ(decision.Tier, 1);
  // Seven days earn a gift from a real record but not here: a date has no hour, and dates seven
  // apart can be less than seven full days.
  input.LastClaimLocalDate = kNow.Date().AddDays(-7);
  EXPECT_EQ(WelcomeBackRules::Decide(input).Kind, WelcomeBackDecisionKind::None);
  // Once migration is done the old date is never used again, however long ago it was.
  input.MigrationDone = true;
  input.LastClaimLocalDate = kNow.Date().AddDays(-50);
  EXPECT_EQ(WelcomeBackRules::Decide(input).Kind, WelcomeBackDecisionKind::None);

  // Even a decision against a gift leaves a record, so the next absence is measured from a real
  // time.
  const WelcomeBackRecord next = WelcomeBackRules::NextRecord(input, WelcomeBackDecision::None());
  EXPECT_EQ(next.LastActiveUtc, kNow);
  EXPECT_FALSE(next.LastGiftUtc);
}

TEST(WelcomeBackRulesTest, TheMergeTakesTheLaterActivityAndTheLaterGiftApart) {
  WelcomeBackDecisionInput input = Input(ActiveDaysAgo(10));
  input.LocalRecord->LastGiftUtc = kNow.AddDays(-90);
  input.LocalRecord->GiftCount = 3;
  input.LocalRecord->LastCloudMarkUtc = kNow.AddDays(-10);
  input.CloudRecord = ActiveDaysAgo(10);
  WelcomeBackRecordSource source;
  // The cloud copy has no gift; the merge must not lose the three gifts known locally. The call
  // also fills in the source checked next.
  EXPECT_EQ(WelcomeBackRules::EffectiveRecord(input, source)->GiftCount, 3);
  EXPECT_EQ(source, WelcomeBackRecordSource::Local);  // A tie stays local.

  input.CloudRecord = ActiveDaysAgo(2);
  input.CloudRecord->LastGiftUtc = kNow.AddDays(-40);
  input.CloudRecord->LastGiftTier = 2;
  input.CloudRecord->GiftCount = 1;
  // Activity and gift are each taken from the side where they are later, here the cloud for both:
  // 2 days against 10, and 40 against 90.
  const WelcomeBackRecord merged = *WelcomeBackRules::EffectiveRecord(input, source);
  EXPECT_EQ(source, WelcomeBackRecordSource::Cloud);
  EXPECT_EQ(merged.LastActiveUtc, kNow.AddDays(-2));
  EXPECT_EQ(merged.LastGiftTier, 2);
  // The larger count wins, not the one that comes with the later gift; otherwise a second device
  // could lower it and get round the limit.
  EXPECT_EQ(merged.GiftCount, 3);
  EXPECT_EQ(merged.LastCloudMarkUtc, kNow.AddDays(-10));

  const WelcomeBackDecision gift = WelcomeBackRules::Decide(Input(ActiveDaysAgo(8)));
  // Starting from a record without gifts, the decision raises the count to 1 and notes where the
  // record came from and the days away.
  const WelcomeBackRecord next = WelcomeBackRules::NextRecord(Input(ActiveDaysAgo(8)), gift);
  EXPECT_EQ(next.GiftCount, 1);
  EXPECT_EQ(next.LastGiftSource, "local");
  EXPECT_EQ(next.LastGiftDaysAway, 8);
}

TEST(WelcomeBackRulesTest, ARemindersGiftDependsOnTheDaysAheadTheIntervalAndTheLimit) {
  const WelcomeBackConfig config;
  WelcomeBackRecord record = ActiveDaysAgo(0);
  record.LastGiftUtc = kNow.AddDays(-10);
  record.GiftCount = 1;
  // Five days ahead is too short an absence for any tier.
  EXPECT_FALSE(WelcomeBackRules::MayGiftAfter(config, record, kNow, 5));
  // Long enough away, but the last gift would be only 10 + 14 = 24 days old. With 21 days it is
  // 31, and the interval has passed.
  EXPECT_FALSE(WelcomeBackRules::MayGiftAfter(config, record, kNow, 14));
  EXPECT_TRUE(WelcomeBackRules::MayGiftAfter(config, record, kNow, 21));
  WelcomeBackConfig limited;
  limited.MaxGiftCount = 1;
  // The interval has passed here too; the one gift already given uses up the limit.
  EXPECT_FALSE(WelcomeBackRules::MayGiftAfter(limited, record, kNow, 30));
}

}  // namespace
}  // namespace pondero
