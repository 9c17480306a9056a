/*
 * Checks the arena UI's formats, timing curves and view models as plain values, with no server,
 * engine fixture or open screen. Small rules, boards and records are built by hand and turned into
 * models by static Create, Plan or Describe calls, and the tests compare the fields a screen would
 * draw. Path points run through several of them: ZibboArenaPath::Describe splits a total over the
 * steps, and the bar replay and the personal rewards build on its result. Most expected numbers
 * follow from the small inputs, so changing a helper's defaults changes results in several tests.
 */
#include <gtest/gtest.h>

#include "game/arena/ui/arena_format.h"
#include "game/arena/ui/board_models.h"
#include "game/arena/ui/popups.h"
#include "game/arena/ui/screen_models.h"

namespace pondero {
namespace {

using K = ZibboArenaRewardDisplayKind;
using Tier = ZibboArenaChestTier;

// A step's target is the points for that step alone, not a running total: the default path is
// complete at 100 + 100 + 150 + 200 = 550. Rank rewards are listed by place, the first entry for
// rank 1, and places past the list's end win nothing.
ZibboArenaRulesPtr Rules(List<int64_t> targets = {100, 100, 150, 200},
                         List<ZibboArenaRewards> rankRewards = {}) {
  auto rules = std::make_shared<ZibboArenaRules>();
  rules->BaseScore = 1;
  rules->Multipliers = {1, 5, 10, 20, 100};
  for (const int64_t target : targets) rules->PathSteps.push_back({target, {{"bulb", 10}}});
  rules->RankRewards = std::move(rankRewards);
  return rules;
}

// Every row gets a fresh player id, so two rows never stand for the same player.
ZibboArenaBoardRow Row(int rank, int64_t score, bool self = false, std::string name = "Opal") {
  return {rank, score, Guid::New(), std::move(name), 2, self};
}

TEST(ArenaFormatTest, NumbersAndDurationsKeepTheirOwnForms) {
  // The largest unit that divides the minutes evenly is used, so nothing is rounded away: 1440 is
  // "1d", 1500 is "25h" as it is no whole number of days, and 90 stays "90m".
  const std::pair<int, std::string> durations[] = {{0, "0m"},     {1440, "1d"}, {2880, "2d"},
                                                   {1500, "25h"}, {120, "2h"},  {180, "3h"},
                                                   {45, "45m"},   {90, "90m"},  {-30, "-30m"}};
  for (const auto& [minutes, text] : durations)
    EXPECT_EQ(ZibboArenaFormat::Duration(minutes), text) << minutes;
  EXPECT_EQ(ZibboArenaFormat::Times(5), "×5");
  EXPECT_EQ(ZibboArenaFormat::Points(0), "+0");
  EXPECT_EQ(ZibboArenaFormat::Points(4000), "+4,000") << "as the shop writes it";
  EXPECT_EQ(ZibboArenaFormat::Rank(3), "#3");
  EXPECT_EQ(ZibboArenaFormat::StepProgress(0, 0), "0/0");
  EXPECT_EQ(ZibboArenaFormat::StepProgress(1500, 10000), "1,500/10,000");
  // The amount of a Lives reward is in minutes and is written as a duration; other kinds get a
  // plus or a times sign.
  EXPECT_EQ(ZibboArenaFormat::RewardAmount({K::Lives, 60}), "1h");
  EXPECT_EQ(ZibboArenaFormat::RewardAmount({K::Bulb, 30}), "+30");
  EXPECT_EQ(ZibboArenaFormat::RewardAmount({K::Hint, 2}), "×2");
  const ZibboArenaFormat::DurationUnits arabic{"{0} ي", "{0} س", "{0} د"};
  EXPECT_EQ(ZibboArenaFormat::Duration(10, arabic), "10 د");
  EXPECT_EQ(ZibboArenaFormat::RewardAmount({K::Lives, 2880}, arabic), "2 ي");
}

TEST(ArenaFormatTest, TheCountdownRoundsUpAndWakesJustAfterEachSecond) {
  const DateTime now = DateTime::Utc(2030, 1, 4, 9);
  const auto in = [&](double seconds) { return now + TimeSpan::FromSeconds(seconds); };
  // 3723.2 seconds is 1 h 2 min 3.2 s, shown as 04. Rounding up keeps 00:00:00 from showing while
  // time is left.
  EXPECT_EQ(ZibboArenaCountdown::Format(now, in(3723.2)), "01:02:04");
  EXPECT_EQ(ZibboArenaCountdown::Format(now, in(0.5)), "00:00:01");
  EXPECT_EQ(ZibboArenaCountdown::Format(now, now), "00:00:00");
  EXPECT_EQ(ZibboArenaCountdown::Format(now, in(-5)), "00:00:00");
  // Hours run past 24 rather than turning into days.
  EXPECT_EQ(ZibboArenaCountdown::Format(now, in(125 * 3600)), "125:00:00");
  const auto delay = [&](std::optional<DateTime> target) {
    return ZibboArenaCountdown::NextRefreshDelay(now, target).TotalSeconds();
  };
  // The wait is the fraction left until the shown second changes, 0.3 s here. It has a floor of
  // 0.25 s, which is why 5.1 does not give 0.1, and a whole second waits a full one.
  EXPECT_NEAR(delay(in(5.3)), 0.3, 1e-6);
  EXPECT_NEAR(delay(in(5.1)), 0.25, 1e-6);
  EXPECT_NEAR(delay(in(5)), 1, 1e-6);
  EXPECT_NEAR(delay(std::nullopt), 60, 1e-6);
  EXPECT_NEAR(delay(in(-1)), 1, 1e-6);
}

TEST(ArenaFormatTest, RevealCurvesStartAndEndWhereTheyShould) {
  namespace P = ZibboArenaRewardRevealPath;
  // A duration of zero counts as finished, and a time before the start as not begun.
  EXPECT_EQ(P::Progress(1, 0), 1);
  EXPECT_EQ(P::Progress(-1, 2), 0);
  EXPECT_FLOAT_EQ(P::ScaleAt(0.35f, 0), 0.35f);
  EXPECT_EQ(P::ScaleAt(0.35f, 1), 1);
  EXPECT_GT(P::ScaleAt(0.35f, 0.7f), 1);  // it overshoots
  EXPECT_EQ(P::LastLandingSeconds(0, 0.12f, 0.65f), 0);
  // The last of three items starts after two gaps: 2 × 0.12 + 0.65 = 0.89.
  EXPECT_FLOAT_EQ(P::LastLandingSeconds(3, 0.12f, 0.65f), 0.89f);
  EXPECT_EQ(P::PositionAt({1, 2}, {5, 6}, 380, 160, 0), Vec2(1, 2));
  EXPECT_EQ(P::PositionAt({1, 2}, {5, 6}, 380, 160, 1), Vec2(5, 6));
}

TEST(ArenaRewardDisplayTest, ItemsFoldIntoOneLineAKindInDisplayOrder) {
  using namespace ZibboArenaRewardDisplay;
  // Ids match by exact case, so "Bulb" is left out like the unknown "ad_free" and the sum is 10 +
  // 20 = 30. Bulbs come first although the skip was listed first.
  EXPECT_EQ(Summarize({{"skip", 1}, {"bulb", 10}, {"ad_free", 60}, {"Bulb", 5}, {"bulb", 20}}),
            ZibboArenaRewardLines({{K::Bulb, 30}, {K::Skip, 1}}));
  EXPECT_EQ(Summarize({{"eternal_life", 15}, {"eternal_life", 45}}),
            ZibboArenaRewardLines({{K::Lives, 60}}));
  EXPECT_TRUE(Summarize({{"bulb", 0}, {"hint", -2}}).empty());
  EXPECT_EQ(BulbsOf(ZibboArenaRewards{{"bulb", 0}}), 0);

  using Model = ZibboArenaRewardCollectViewModel;
  const ZibboArenaRewardLines two = {{K::Bulb, 100}, {K::Skip, 1}};
  // A chest needs both a place from 1 to 3 and at least two reward lines; a single line is shown
  // by itself.
  EXPECT_EQ(Model::ChestOfRank(1, {{K::Bulb, 1}}), Tier::None);
  EXPECT_EQ(Model::ChestOfRank(1, two), Tier::First);
  EXPECT_EQ(Model::ChestOfRank(3, two), Tier::Third);
  EXPECT_EQ(Model::ChestOfRank(4, two), Tier::None);

  const ZibboArenaPendingReward rank{"rank", {{"bulb", 100}, {"skip", 1}}},
      step{"step", {{"hint", 1}}};
  const Model first = Model::ForResult(1, rank, {step});
  EXPECT_EQ(first.RewardIds, List<std::string>({"rank", "step"}));
  EXPECT_EQ(first.Chest, Tier::First);
  // Rank 0 means no place: the rank reward is left out of the ids to claim even though it is
  // passed in, while the step reward stays.
  const Model unranked = Model::ForResult(0, rank, {step});
  EXPECT_EQ(unranked.RewardIds, List<std::string>({"step"}));
  EXPECT_EQ(unranked.Chest, Tier::None);
  EXPECT_FALSE(Model::ForResult(2, std::nullopt, {}).IsShowable());
  EXPECT_EQ(Model::ForResult(2, std::nullopt, {}).Chest, Tier::None);
}

TEST(ArenaBoardModelTest, RowsShowMedalsChestsAndTheirNames) {
  const auto rules =
      Rules({100}, {{{"bulb", 100}, {"skip", 1}}, {{"bulb", 50}}, {{"bulb", 9}, {"hint", 1}}});
  const ZibboArenaBoardRowModel second(Row(2, 40), *rules);
  EXPECT_EQ(second.Medal, 2);
  EXPECT_EQ(second.Chest, Tier::None);  // one line only: shown inline
  EXPECT_EQ(second.RankRewards, ZibboArenaRewardLines({{K::Bulb, 50}}));
  EXPECT_EQ(ZibboArenaBoardRowModel(Row(3, 40), *rules).Chest, Tier::Third);
  const ZibboArenaBoardRowModel fourth(Row(4, 1), *rules);
  EXPECT_EQ(fourth.Medal, 0);
  EXPECT_TRUE(fourth.RankRewards.empty());
  // A name of blanks counts as no name. Both rows then fall back to the default name, but the
  // own-row label is for the player's row alone.
  const ZibboArenaBoardRowModel me(Row(5, 1, true, "  "), *rules);
  EXPECT_TRUE(me.UsesDefaultName && me.ShowsOwnRowLabel && !me.DisplayName);
  const ZibboArenaBoardRowModel other(Row(6, 1, false, ""), *rules);
  EXPECT_TRUE(other.UsesDefaultName && !other.ShowsOwnRowLabel);
}

TEST(ArenaBoardModelTest, TheLadderMarksTheCurrentRungAndThosePassed) {
  const auto ladder = ZibboArenaBoardViewModel::CreateLadder({1, 5, 10, 20, 100}, 2);
  EXPECT_EQ(ladder[0], (ZibboArenaLadderRungModel{1, false, true}));
  EXPECT_EQ(ladder[2], (ZibboArenaLadderRungModel{10, true, false}));
  EXPECT_EQ(ladder[3], (ZibboArenaLadderRungModel{20, false, false}));
  // A streak index past the end stays on the last rung, here x100.
  EXPECT_TRUE(ZibboArenaBoardViewModel::CreateLadder({1, 5, 10, 20, 100}, 9)[4].IsCurrent);
  EXPECT_TRUE(ZibboArenaBoardViewModel::CreateLadder({}, 3).empty());
}

TEST(ArenaBoardModelTest, TheBarReplaysEveryStepPassedSinceLastSeen) {
  const auto rules = Rules({100, 100, 150, 200});
  // Seen 30 points into step 2; now 20 points into step 4.
  const auto current = ZibboArenaPath::Describe(*rules, 370);
  const auto replay = ZibboArenaPathBarReplay::Plan(rules, 130, current);
  ASSERT_EQ(replay.Legs.Count(), 3);
  EXPECT_EQ(replay.Legs[0].FromPoints, 30);
  EXPECT_EQ(replay.Legs[0].ToPoints, 100);
  EXPECT_TRUE(replay.Legs[1].ReachesStep);
  EXPECT_EQ(replay.Legs[1].ToPoints, 150);
  EXPECT_FALSE(replay.Legs[2].ReachesStep);
  EXPECT_EQ(replay.Legs[2].ToPoints, 20);
  EXPECT_EQ(replay.StepsReached, 2);
  EXPECT_FLOAT_EQ(replay.LegSeconds, 0.7f);
  // Three legs at 0.7 seconds each.
  EXPECT_FLOAT_EQ(replay.TotalSeconds, 2.1f);
  EXPECT_EQ(replay.Start, replay.Legs[0].Bar);

  // Half-way through the first leg's fill; its pop; the next bar growing in; the end.
  const auto frame = replay.Sample(0.7f * 0.275f);
  EXPECT_NEAR(frame.Fill, 0.3f + 0.5f * 0.7f, 1e-4);
  EXPECT_EQ(frame.Points, 65);
  EXPECT_NEAR(replay.Sample(0.7f * 0.675f).Pop, 0.5f, 1e-4);
  const auto next = replay.Sample(0.7f * 0.9f);
  EXPECT_EQ(next.Bar, replay.Legs[1].Bar);
  EXPECT_NEAR(next.Appear, 0.5f, 1e-4);
  // A time past the replay's 2.1 seconds holds the final bar, so a late frame is harmless.
  EXPECT_EQ(replay.Sample(5).Bar, replay.End);

  // A path complete when last seen plans nothing.
  const auto done = ZibboArenaPath::Describe(*rules, 550);
  EXPECT_TRUE(ZibboArenaPathBarReplay::Plan(rules, 550, done).IsEmpty());
  // An empty plan still carries the bar to draw in Start.
  EXPECT_EQ(ZibboArenaPathBarReplay::Plan(rules, 550, done).Start,
            ZibboArenaPathBarModel(done, *rules));
  // Seven legs share three seconds.
  const auto seven = Rules({10, 10, 10, 10, 10, 10, 10, 10});
  // 65 points over steps of 10 are six full legs and a half one. At 0.7 seconds each they would
  // take 4.9, so the legs are shortened to fit.
  const auto many = ZibboArenaPathBarReplay::Plan(seven, 0, ZibboArenaPath::Describe(*seven, 65));
  EXPECT_EQ(many.Legs.Count(), 7);
  EXPECT_FLOAT_EQ(many.TotalSeconds, 3);
  EXPECT_THROW(ZibboArenaPathBarReplay::Plan(nullptr, 0, current), ArgumentError);
}

TEST(ArenaBoardModelTest, ThePlayerClimbsFromTheRankSeenToTheRankNow) {
  const auto rules = Rules();
  ZibboArenaBoard board;
  // The player is the row at index 2, with rank 3 and score 97. Ranks count from 1 and indices
  // from 0, so the seen rank 9 becomes FromIndex 8 below.
  for (int i = 1; i <= 10; ++i) board.Rows.push_back(Row(i, 100 - i, i == 3));
  const auto rows = ZibboArenaBoardViewModel::CreateRows(board, *rules);
  const auto climb = ZibboArenaBoardClimb::Create(board, rows, 2, 9, 50, rules);
  ASSERT_TRUE(climb);
  EXPECT_EQ(climb->FromIndex, 8);
  EXPECT_FLOAT_EQ(climb->Seconds, 0.83f);
  EXPECT_EQ(climb->FromScore, 50);
  EXPECT_EQ(climb->OwnRowAt(0).Rank, 9);
  EXPECT_EQ(climb->OwnRowAt(1).Rank, 3);
  EXPECT_EQ(climb->OwnRowAt(0.5f).Score, 74);  // 50 to 97, half way, rounded away from zero
  // A passed row keeps the rank it had until the player is past it.
  EXPECT_EQ(climb->RowAt(5, 4).Rank, 5);
  EXPECT_EQ(climb->RowAt(5, 5).Rank, 6);
  // A seen score above the current one is not counted down from.
  EXPECT_EQ(ZibboArenaBoardClimb::Create(board, rows, 2, 9, 500, rules)->FromScore, 97);
  // A seen rank beyond the group starts from the last row; the climb's time is capped.
  EXPECT_EQ(ZibboArenaBoardClimb::Create(board, rows, 2, 40, {}, rules)->FromIndex, 9);
  EXPECT_FLOAT_EQ(ZibboArenaBoardClimb::SecondsFor(29), 1.5f);
  // No climb offline, without the player, without a rank seen, or without a rise.
  ZibboArenaBoard offline = board;
  offline.IsOffline = true;
  EXPECT_FALSE(ZibboArenaBoardClimb::Create(offline, rows, 2, 9, {}, rules));
  EXPECT_FALSE(ZibboArenaBoardClimb::Create(board, rows, -1, 9, {}, rules));
  EXPECT_FALSE(ZibboArenaBoardClimb::Create(board, rows, 2, {}, {}, rules));
  // The seen rank equals the present one, so there is nothing to climb.
  EXPECT_FALSE(ZibboArenaBoardClimb::Create(board, rows, 2, 3, {}, rules));
}

TEST(ArenaScreenModelTest, TheIconFollowsTheArenaState) {
  using S = ZibboArenaEntryState;
  using L = ZibboArenaEntryLabel;
  const DateTime end = DateTime::Utc(2030, 1, 5, 8);
  ZibboArenaSnapshot snapshot;
  EXPECT_FALSE(ZibboArenaEntryViewModel::Create(nullptr).IsVisible());
  // A default snapshot hides the icon just as a missing one does, so the caller needs no check of
  // its own.
  EXPECT_FALSE(ZibboArenaEntryViewModel::Create(&snapshot).IsVisible());

  snapshot.EntryState = S::Locked;
  snapshot.LevelToComplete = 11;
  snapshot.ArenaEndUtc = end;
  auto model = ZibboArenaEntryViewModel::Create(&snapshot);
  EXPECT_TRUE(model.ShowsLock && model.Label == L::Level && model.LockLevel == 11);
  EXPECT_FALSE(model.CountdownTargetUtc);
  // The end of the content outweighs the lock: the level is no longer named, as reaching it would
  // not help, and the countdown to the arena's end takes its place.
  snapshot.IsContentEnd = true;
  model = ZibboArenaEntryViewModel::Create(&snapshot);
  EXPECT_TRUE(model.Label == L::ContentEnd && !model.LockLevel && model.CountdownTargetUtc == end);

  snapshot.EntryState = S::Joined;
  snapshot.IsContentEnd = false;
  snapshot.OpenRecord = ZibboArenaRecordView{};
  snapshot.OpenRecord->EndUtc = end;
  // The count on the icon is the number of pending step rewards; their items may be empty.
  snapshot.PendingStepRewards = {{"a", {}}, {"b", {}}, {"c", {}}};
  snapshot.HasUnseenSteps = true;
  model = ZibboArenaEntryViewModel::Create(&snapshot);
  EXPECT_TRUE(model.ShowsStepCount() && model.StepCount == 3 && model.Wiggles);
  EXPECT_EQ(model.Label, L::Countdown);

  snapshot.EntryState = S::Ended;
  snapshot.OpenRecord.reset();
  model = ZibboArenaEntryViewModel::Create(&snapshot);
  EXPECT_TRUE(model.ShowsDot && model.Label == L::Finished && !model.CountdownTargetUtc);
  // The content's end also outweighs the label of a joined match, which is otherwise the
  // countdown.
  EXPECT_EQ(ZibboArenaEntryViewModel::LabelOf(S::Joined, true), L::ContentEnd);
}

TEST(ArenaScreenModelTest, TheIntroShowsWhatAJoinHasDue) {
  ZibboArenaRecordView record;
  record.EndUtc = DateTime::Utc(2030, 1, 5, 8);
  const ZibboArenaPendingReward bonus{"bonus", {{"eternal_life", 20}}};
  // Without a record there is no match to introduce, so even a pending bonus shows nothing.
  EXPECT_FALSE(ZibboArenaIntroViewModel::Create(std::nullopt, bonus, true, true).IsShowable);
  const auto boardOnly = ZibboArenaIntroViewModel::Create(record, std::nullopt, false, true);
  EXPECT_TRUE(boardOnly.IsShowable && boardOnly.ShowsStarted && !boardOnly.HasBonus);
  EXPECT_EQ(boardOnly.StartedScreen->CountdownTargetUtc, record.EndUtc);
  // A bonus without items counts as no bonus, and nothing else is due here. The full bonus further
  // down is enough on its own.
  const auto empty =
      ZibboArenaIntroViewModel::Create(record, ZibboArenaPendingReward{"b", {}}, false, false);
  EXPECT_FALSE(empty.HasBonus || empty.IsShowable);
  EXPECT_TRUE(ZibboArenaIntroViewModel::Create(record, bonus, false, false).IsShowable);

  ZibboArenaConfig config;
  // Without a record the info page still has a ladder, taken from the config, and stands on its
  // first rung.
  const auto info = ZibboArenaInfoViewModel::Create(std::nullopt, config, false);
  ASSERT_FALSE(info.Ladder.empty());
  EXPECT_TRUE(info.Ladder[0].IsCurrent);
}

TEST(ArenaScreenModelTest, TheResultShowsThePlaceAndWhatItPays) {
  const auto rules = Rules({100}, {{{"bulb", 100}, {"hint", 2}}, {{"bulb", 50}}});
  ZibboArenaRecordView ended;
  ended.Rules = rules;
  const ZibboArenaPendingReward rank{"rank", {{"bulb", 100}, {"hint", 2}}},
      single{"rank", {{"bulb", 50}}}, step{"step", {{"skip", 1}}};
  // The final rank has not been read yet, so there is no result to show, even with a reward
  // pending.
  EXPECT_FALSE(ZibboArenaResultViewModel::Create(ended, rank, {}).IsShowable);

  ended.FinalRank = 2;
  // What is paid comes from the pending reward, not from the rules for that place: rank 2 in the
  // rules has one line, yet the chest appears because the pending reward has two.
  auto model = ZibboArenaResultViewModel::Create(ended, rank, {});
  EXPECT_TRUE(model.Kind == ZibboArenaResultKind::RankWithReward && model.IsLoading);
  EXPECT_EQ(model.Chest, Tier::Second);
  EXPECT_FALSE(model.SingleReward);
  model = ZibboArenaResultViewModel::Create(ended, single, {});
  EXPECT_EQ(model.SingleReward, (ZibboArenaRewardDisplayEntry{K::Bulb, 50}));
  ended.FinalRank = 5;
  // Fifth place has no chest, so the two lines are listed openly; SingleReward stays empty as
  // there is more than one.
  model = ZibboArenaResultViewModel::Create(ended, rank, {});
  EXPECT_TRUE(model.Chest == Tier::None && !model.SingleReward &&
              model.RankRewardLines.Count() == 2);
  ended.FinalRank = 0;
  model = ZibboArenaResultViewModel::Create(ended, rank, {step});
  EXPECT_EQ(model.Kind, ZibboArenaResultKind::NoRank);
  EXPECT_EQ(model.Collect->RewardIds, List<std::string>({"step"}));
  ended.FinalRank = 7;
  // A place without a rank reward can still leave step rewards to collect.
  model = ZibboArenaResultViewModel::Create(ended, std::nullopt, {step});
  EXPECT_TRUE(model.Kind == ZibboArenaResultKind::RankWithoutReward && model.HasClaim());

  ZibboArenaBoard board;
  board.Rows = {Row(1, 10), Row(2, 5)};
  // Neither row is marked as the player's, which gives the index -1 rather than an error. A
  // missing board is refused, as a loaded result cannot be built from it.
  model = ZibboArenaResultViewModel::Loaded(ended, std::nullopt, {}, &board);
  EXPECT_TRUE(!model.IsLoading && model.Rows.Count() == 2 && model.SelfRowIndex == -1);
  EXPECT_THROW(ZibboArenaResultViewModel::Loaded(ended, std::nullopt, {}, nullptr), ArgumentError);
  EXPECT_FALSE(ZibboArenaScoreViewModel::Create(ZibboArenaLevelResultData{}).IsShowable);
}

TEST(ArenaScreenModelTest, ThePersonalPathCentresTheStepUnderWay) {
  ZibboArenaRecordView record;
  record.Rules = Rules({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
  // 35 points fill three steps of 10 and half of the fourth, so the focus is index 3.
  record.Path = ZibboArenaPath::Describe(*record.Rules, 35);
  auto model = ZibboArenaPersonalRewardsViewModel::Create(record);
  ASSERT_EQ(model.Steps.Count(), 10);
  EXPECT_TRUE(model.Steps[2].IsReached && model.Steps[2].BarFill == 1);
  EXPECT_FALSE(model.Steps[3].IsReached);
  EXPECT_FLOAT_EQ(model.Steps[3].BarFill, 0.5f);
  EXPECT_EQ(model.Steps[4].BarFill, 0);
  EXPECT_EQ(model.FocusIndex, 3);
  // All 100 points are reached and no step is under way, so the focus stays on the last one.
  record.Path = ZibboArenaPath::Describe(*record.Rules, 100);
  EXPECT_EQ(ZibboArenaPersonalRewardsViewModel::Create(record).FocusIndex, 9);
  EXPECT_THROW(ZibboArenaPersonalRewardsViewModel::Create(std::nullopt), ArgumentError);
}

TEST(ArenaScreenModelTest, RewardLinesScatterWithAPairAtTheBottom) {
  using Layout = ZibboArenaRewardScatterLayout;
  using Slot = Layout::Slot;
  // A slot is a row and a side: -1 left, 1 right, 0 centred. Singles and pairs alternate, and
  // where that would end on a single after a pair, as with five lines, the last two share a row of
  // their own at the bottom.
  EXPECT_EQ(Layout::TakenSlots(4), List<Slot>({{0, 0}, {1, -1}, {1, 1}, {2, 0}}));
  EXPECT_EQ(Layout::TakenSlots(5), List<Slot>({{0, 0}, {1, -1}, {1, 1}, {3, -1}, {3, 1}}));
  const auto at = [](int count) { return Layout::PositionsFor(count, 302, 155, 181, 460, 12); };
  EXPECT_EQ(at(1), List<Vec2>({{0, 0}}));
  EXPECT_EQ(at(2), List<Vec2>({{-155, 12}, {155, -12}}));
  EXPECT_EQ(at(4)[0], Vec2(0, 181));
  // Five lines take four rows. Three gaps of 181 would be 543, over the 460 allowed, so the gap
  // shrinks to 153.33; the top row is at 230, the next at 76.67, and its left item is raised by 12
  // to 88.67.
  EXPECT_NEAR(at(5)[1].y, 88.67f, 0.01f);
  EXPECT_TRUE(at(0).empty());
}

}  // namespace
}  // namespace pondero
