/*
 * Turns an arena record and its loaded board into the values the board page draws: rows, ladder,
 * path bar and a replay of what changed since the player last looked. Loaded builds the rows first
 * because the climb is planned from them and from the index of the player's own row, then plans
 * the bar from the record's seen and current progress. The replay parts hold only planned values;
 * sampling them by elapsed seconds or by progress changes nothing, so moments can be asked for in
 * whatever order.
 */
#include "game/arena/ui/board_models.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/arena/ui/arena_format.h"

namespace pondero {

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Counts that run downward, such as a
// rank, depend on the negative case.
int64_t RoundAway(double value) { return static_cast<int64_t>(std::round(value)); }

// Builds the bar as it stands at the start of a leg. Step numbers start at 1 and the list at 0,
// hence next - 1; a number outside the list gives a target of 0, which the bar model draws as
// empty.
ZibboArenaPathBarModel BarOf(const ZibboArenaRules& rules, int stepsReached, int next,
                             int64_t points) {
  ZibboArenaPathProgress progress;
  progress.StepsReached = stepsReached;
  progress.StepCount = rules.PathSteps.Count();
  progress.NextStepNumber = next;
  progress.PointsIntoNextStep = points;
  progress.NextStepTarget =
      rules.PathSteps.HasIndex(next - 1) ? rules.PathSteps[next - 1].Target : 0;
  return {progress, rules};
}

}  // namespace

// Rows.

ZibboArenaBoardRowModel::ZibboArenaBoardRowModel(const ZibboArenaBoardRow& row,
                                                 const ZibboArenaRules& rules)
    : Rank(row.Rank), Score(row.Score), AvatarIndex(row.AvatarIndex), IsSelf(row.IsSelf) {
  // A name made only of blanks counts as missing, and DisplayName then stays empty so that the
  // view falls back to the default name.
  UsesDefaultName = !row.DisplayName || IsBlank(*row.DisplayName);
  if (!UsesDefaultName) DisplayName = row.DisplayName;
  ShowsOwnRowLabel = IsSelf && UsesDefaultName;
  RankRewards = ZibboArenaRewardDisplay::Summarize(RewardsOfRank(rules, Rank));
  Chest = ZibboArenaRewardCollectViewModel::ChestOfRank(Rank, RankRewards);
  Medal = Rank >= 1 && Rank <= MEDAL_RANK_COUNT ? Rank : 0;
}

// Ranks start at 1, so rank 1 reads entry 0. A rank past the end of the table, or 0, earns an
// empty set of rewards instead of failing.
ZibboArenaRewards ZibboArenaBoardRowModel::RewardsOfRank(const ZibboArenaRules& rules, int rank) {
  return rules.RankRewards.HasIndex(rank - 1) ? rules.RankRewards[rank - 1] : ZibboArenaRewards{};
}

// The path bar.

ZibboArenaPathBarModel::ZibboArenaPathBarModel(const ZibboArenaPathProgress& progress,
                                               const ZibboArenaRules& rules)
    : StepsReached(progress.StepsReached),
      PointsIntoNextStep(progress.PointsIntoNextStep),
      NextStepTarget(progress.NextStepTarget),
      IsComplete(progress.NextStepNumber == 0),
      NextStepNumber(progress.NextStepNumber) {
  // A complete path shows a full bar although it has no next target. The division is done in
  // double since whole numbers would truncate: 30 points of 120 give 0.25, not 0. A target of 0
  // gives an empty bar and avoids dividing by it.
  Fill = IsComplete ? 1
         : NextStepTarget > 0
             ? static_cast<float>(static_cast<double>(PointsIntoNextStep) / NextStepTarget)
             : 0;
  NextRewards = ZibboArenaRewardDisplay::Summarize(RewardsOfNextStep(progress, rules));
}

ZibboArenaRewards ZibboArenaPathBarModel::RewardsOfNextStep(const ZibboArenaPathProgress& progress,
                                                            const ZibboArenaRules& rules) {
  const int next = progress.NextStepNumber;
  return rules.PathSteps.HasIndex(next - 1) ? rules.PathSteps[next - 1].Rewards
                                            : ZibboArenaRewards{};
}

// The bar's replay.

const ZibboArenaPathBarReplay& ZibboArenaPathBarReplay::None() {
  static const ZibboArenaPathBarReplay none;
  return none;
}

// Tells whether there is progress to replay. A path already complete when last seen has nothing
// left to fill, and fewer steps than before means no forward movement. With the same number of
// steps, only more points or completion counts.
bool ZibboArenaPathBarReplay::IsPast(const ZibboArenaPathProgress& current,
                                     const ZibboArenaPathProgress& seen) {
  if (seen.NextStepNumber == 0) return false;
  if (current.StepsReached < seen.StepsReached) return false;
  return current.StepsReached > seen.StepsReached || current.NextStepNumber == 0 ||
         current.PointsIntoNextStep > seen.PointsIntoNextStep;
}

// Cuts the progress into one leg for each step touched. With targets 100, 200 and 300, seen at 40
// points into step 1 and now 50 into step 3, the legs run 40 to 100, 0 to 200 and 0 to 50.
List<ZibboArenaPathBarLeg> ZibboArenaPathBarReplay::PlanLegs(
    const ZibboArenaRules& rules, const ZibboArenaPathProgress& seen,
    const ZibboArenaPathProgress& current) {
  List<ZibboArenaPathBarLeg> legs;
  // A complete path has next step number 0, so the loop then runs to the last step.
  const int last = current.NextStepNumber != 0 ? current.NextStepNumber : current.StepCount;
  for (int n = seen.NextStepNumber; n >= 1 && n <= last; ++n) {
    if (!rules.PathSteps.HasIndex(n - 1)) break;
    // Only the first leg starts from the points seen before; later steps were untouched then and
    // start at 0.
    const int64_t from = n == seen.NextStepNumber ? seen.PointsIntoNextStep : 0;
    const int64_t target = rules.PathSteps[n - 1].Target;
    const bool reaches = current.StepsReached >= n;
    const int64_t to = reaches ? target : current.PointsIntoNextStep;
    // Drops a leg that would not move, as when the player has just reached step 2 and has 0 points
    // into step 3. A reached step is kept even without movement, because its rewards still have to
    // pop.
    if (!reaches && from == to) continue;
    const ZibboArenaPathBarModel bar = BarOf(rules, n - 1, n, from);
    const float toFill = reaches      ? 1
                         : target > 0 ? static_cast<float>(static_cast<double>(to) / target)
                                      : 0;
    legs.push_back({bar, bar.Fill, toFill, from, to, reaches});
  }
  return legs;
}

ZibboArenaPathBarReplay ZibboArenaPathBarReplay::Plan(const ZibboArenaRulesPtr& rules,
                                                      int64_t seenPathProgress,
                                                      const ZibboArenaPathProgress& current) {
  if (!rules) throw ArgumentError("rules");
  ZibboArenaPathBarReplay replay;
  replay.End = {current, *rules};
  const ZibboArenaPathProgress seen = ZibboArenaPath::Describe(*rules, seenPathProgress);
  if (IsPast(current, seen)) replay.Legs = PlanLegs(*rules, seen, current);
  // Without legs the bar opens where it ends, so the page shows the current state at once.
  replay.Start = replay.Legs.empty() ? replay.End : replay.Legs.front().Bar;
  for (const ZibboArenaPathBarLeg& leg : replay.Legs) replay.StepsReached += leg.ReachesStep;
  if (!replay.Legs.empty()) {
    // Four legs take 0.7 seconds each, 2.8 in all; five would pass the 3 second limit and get 0.6
    // each. Both times stay 0 without legs.
    replay.LegSeconds =
        std::min(STEP_SECONDS, MAX_SECONDS / static_cast<float>(replay.Legs.Count()));
    replay.TotalSeconds = replay.LegSeconds * static_cast<float>(replay.Legs.Count());
  }
  return replay;
}

int64_t ZibboArenaPathBarReplay::PointsAt(const ZibboArenaPathBarLeg& leg, float share) {
  return leg.FromPoints +
         RoundAway(static_cast<double>(leg.ToPoints - leg.FromPoints) * static_cast<double>(share));
}

// Finds the leg for a moment and the part of it that is playing. Times below 0, which occur while
// the climb still runs, hold the first leg's start; times from TotalSeconds on give the end state.
// With legs of 0.7 seconds, 1.05 is share 1.5: leg 1, halfway through.
ZibboArenaPathBarFrame ZibboArenaPathBarReplay::Sample(float seconds) const {
  // Must come first: with no legs LegSeconds is 0 and the division below would fail to give a
  // usable share.
  if (Legs.empty() || seconds >= TotalSeconds) return {End, End.Fill, End.PointsIntoNextStep, 0, 1};
  const float share = std::max(seconds, 0.0f) / LegSeconds;
  // Rounding just under TotalSeconds could yield an index equal to the leg count, hence the limit.
  const int index = std::min(static_cast<int>(share), Legs.Count() - 1);
  const float local = share - static_cast<float>(index);
  const ZibboArenaPathBarLeg& leg = Legs[index];
  // A leg that stops inside its step has no reward to pop, so the filling uses the whole leg.
  if (!leg.ReachesStep) {
    const float fill = leg.FromFill + Clamp01(local) * (leg.ToFill - leg.FromFill);
    return {leg.Bar, fill, PointsAt(leg, local), 0, 1};
  }
  // A leg that reaches its step fills during the first 0.55, pops the rewards until 0.8 and brings
  // in the next step in the last 0.2.
  if (local < FILL_SHARE) {
    const float s = local / FILL_SHARE;
    return {leg.Bar, leg.FromFill + Clamp01(s) * (1 - leg.FromFill), PointsAt(leg, s), 0, 1};
  }
  // The factor 4 is 1 / POP_SHARE and makes Pop run from 0 to 1. It and the 0.8 and 0.2 below have
  // to change along with the shares.
  if (local < FILL_SHARE + POP_SHARE)
    return {leg.Bar, 1, leg.ToPoints, (local - FILL_SHARE) * 4, 1};
  // After the last leg the end state follows, which also covers a next step whose leg was dropped
  // for having no points. A complete path sets Appear to 1 at once instead of growing in.
  const ZibboArenaPathBarModel& next = Legs.HasIndex(index + 1) ? Legs[index + 1].Bar : End;
  const float appear = next.IsComplete ? 1 : Clamp01((local - 0.8f) / 0.2f);
  return {next, next.Fill, next.PointsIntoNextStep, 0, appear};
}

// The climb.

float ZibboArenaBoardClimb::SecondsFor(int places) {
  // Five places take 0.75 seconds; from 15 places on the limit of 1.5 applies.
  return std::min(MAX_SECONDS, BASE_SECONDS + PLACE_SECONDS * static_cast<float>(places));
}

// Works in both directions: rank 9 to rank 4 at half share moves by -2.5, rounded to -3, and gives
// 6.
int64_t ZibboArenaBoardClimb::Count(int64_t from, int64_t to, float share) {
  return from + RoundAway(static_cast<double>(to - from) * static_cast<double>(share));
}

// Plans the rise, or returns none when there is nothing to show: no own row, an offline board, no
// rank seen before, no rules, or no upward move within the listed rows.
std::optional<ZibboArenaBoardClimb> ZibboArenaBoardClimb::Create(const ZibboArenaBoard& board,
                                                                 const ZibboArenaBoardRows& rows,
                                                                 int selfIndex,
                                                                 std::optional<int> seenRank,
                                                                 std::optional<int64_t> seenScore,
                                                                 const ZibboArenaRulesPtr& rules) {
  if (selfIndex < 0 || !rows.HasIndex(selfIndex) || board.IsOffline || !seenRank || !rules)
    return std::nullopt;
  const ZibboArenaBoardRowModel& self = rows[selfIndex];
  // A better rank is a smaller number, so an equal or larger one is no climb.
  if (self.Rank >= *seenRank) return std::nullopt;
  // The seen rank may lie below the listed rows. Rank 50 on a board of 30 rows starts the climb at
  // index 29, while FromRank still counts from 50.
  const int fromIndex = std::min(*seenRank - 1, rows.Count() - 1);
  if (selfIndex >= fromIndex) return std::nullopt;
  ZibboArenaBoardClimb climb;
  climb._boardRows = board.Rows;
  climb._rows = rows;
  climb._rules = rules;
  climb.FromIndex = fromIndex;
  climb.ToIndex = selfIndex;
  climb.FromRank = *seenRank;
  climb.ToRank = self.Rank;
  climb.ToScore = self.Score;
  // An unknown seen score, or one above the current score, is replaced by the current one, so the
  // score stands still and never counts down.
  climb.FromScore = seenScore && *seenScore <= self.Score ? *seenScore : self.Score;
  climb.Seconds = SecondsFor(fromIndex - selfIndex);
  // Prepares the overtaken rows as they looked before being passed, each with the rank of the row
  // above. If the player lands at index 3 with rank 4 from index 6, the rows ranked 5, 6 and 7 are
  // first shown as 4, 5 and 6.
  for (int i = selfIndex + 1; i <= fromIndex && i < board.Rows.Count(); ++i) {
    ZibboArenaBoardRow passed = board.Rows[i];
    passed.Rank = board.Rows[i - 1].Rank;
    climb._passedRows.emplace(i, ZibboArenaBoardRowModel(passed, *rules));
  }
  return climb;
}

// Rebuilds the model from the raw row at each call, so the medal, chest and rewards match the rank
// being counted through and not just the final one.
ZibboArenaBoardRowModel ZibboArenaBoardClimb::OwnRowAt(float progress) const {
  const float p = Clamp01(progress);
  ZibboArenaBoardRow row = _boardRows[ToIndex];
  row.Rank = static_cast<int>(Count(FromRank, ToRank, p));
  row.Score = Count(FromScore, ToScore, p);
  return {row, *_rules};
}

// A row shown one place above its index has not been passed yet and uses its prepared rank: row 5
// at place 4 does, at place 5 it has its own. Rows outside the climb are not in the map and fall
// through to their normal model.
ZibboArenaBoardRowModel ZibboArenaBoardClimb::RowAt(int index, int place) const {
  if (index == place + 1)
    if (const auto passed = _passedRows.find(index); passed != _passedRows.end())
      return passed->second;
  return _rows[index];
}

// The board.

const ZibboArenaBoardReplay& ZibboArenaBoardReplay::None() {
  static const ZibboArenaBoardReplay none;
  return none;
}

// Without a climb the progress is 1, which stands for the final position. Otherwise time is eased,
// so equal time steps do not give equal moves.
float ZibboArenaBoardReplay::ClimbProgressAt(float seconds) const {
  if (!Climb || Climb->Seconds <= 0) return 1;
  return ZibboArenaRewardRevealPath::InOutSine(Clamp01(seconds / Climb->Seconds));
}

ZibboArenaBoardViewModel::ZibboArenaBoardViewModel(const ZibboArenaRecordView& record,
                                                   ZibboArenaBoardRows rows, bool isLoading,
                                                   bool isOffline, ZibboArenaBoardReplay replay,
                                                   ZibboArenaPathBarModel openingPath)
    : Rows(std::move(rows)),
      IsLoading(isLoading),
      IsOffline(isOffline),
      OpeningPath(std::move(openingPath)),
      Replay(std::move(replay)),
      CountdownTargetUtc(record.EndUtc) {
  // Has to precede the lines below, which dereference the rules.
  if (!record.Rules) throw ArgumentError("record.Rules");
  SelfRowIndex = IndexOfSelf(Rows);
  Ladder = CreateLadder(record.Rules->Multipliers, record.Streak);
  Path = {record.Path, *record.Rules};
}

ZibboArenaPathBarReplay ZibboArenaBoardViewModel::PlanBar(const ZibboArenaRecordView& record) {
  return ZibboArenaPathBarReplay::Plan(record.Rules, record.SeenPathProgress, record.Path);
}

// Uses the same bar start as Loaded does, so for an unchanged record the bar does not jump when
// the board arrives.
ZibboArenaBoardViewModel ZibboArenaBoardViewModel::Loading(const ZibboArenaRecordView& record) {
  return {record, {}, true, false, ZibboArenaBoardReplay::None(), PlanBar(record).Start};
}

ZibboArenaBoardViewModel ZibboArenaBoardViewModel::Loaded(const ZibboArenaRecordView& record,
                                                          const ZibboArenaBoard& board) {
  if (!record.Rules) throw ArgumentError("record.Rules");
  ZibboArenaBoardRows rows = CreateRows(board, *record.Rules);
  ZibboArenaBoardReplay replay;
  replay.Climb = ZibboArenaBoardClimb::Create(board, rows, IndexOfSelf(rows), record.SeenRank,
                                              record.SeenScore, record.Rules);
  replay.Bar = PlanBar(record);
  // Taken before the replay is moved into the result.
  ZibboArenaPathBarModel opening = replay.Bar.Start;
  return {record, std::move(rows), false, board.IsOffline, std::move(replay), std::move(opening)};
}

ZibboArenaBoardRows ZibboArenaBoardViewModel::CreateRows(const ZibboArenaBoard& board,
                                                         const ZibboArenaRules& rules) {
  ZibboArenaBoardRows rows;
  for (const ZibboArenaBoardRow& row : board.Rows) rows.emplace_back(row, rules);
  return rows;
}

// Returns -1 when the player is not on the board, which the climb's planning treats as nothing to
// replay.
int ZibboArenaBoardViewModel::IndexOfSelf(const ZibboArenaBoardRows& rows) {
  for (int i = 0; i < rows.Count(); ++i)
    if (rows[i].IsSelf) return i;
  return -1;
}

// Rungs are marked by position, not value: with current index 2 of four, rungs 0 and 1 are passed,
// 2 is current and 3 is neither.
ZibboArenaLadder ZibboArenaBoardViewModel::CreateLadder(const List<int>& multipliers, int streak) {
  const int current = ZibboArenaScoring::LadderIndexForStreak(multipliers.Count(), streak);
  ZibboArenaLadder ladder;
  for (int i = 0; i < multipliers.Count(); ++i)
    ladder.push_back({multipliers[i], i == current, i < current});
  return ladder;
}

}  // namespace pondero
