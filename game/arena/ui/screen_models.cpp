/*
 * Translates arena snapshots, records and rewards into plain values that the screens can show
 * without further decisions. The factories read their inputs and return a new model; input that
 * gives nothing to show mostly yields a model marked as hidden or not showable, while a few
 * required arguments throw. The result model is built by one shared routine both before and after
 * the board is loaded, so the two stages agree on rank, reward and claim.
 */
#include "game/arena/ui/screen_models.h"

#include "engine/base/error.h"

namespace pondero {

// The icon.

const ZibboArenaEntryViewModel& ZibboArenaEntryViewModel::HiddenModel() {
  // One shared default instance; its State is Hidden by default.
  static const ZibboArenaEntryViewModel hidden;
  return hidden;
}

// Ended wins over the content end, so a finished match reads Finished even when no levels are
// left.
ZibboArenaEntryLabel ZibboArenaEntryViewModel::LabelOf(ZibboArenaEntryState state,
                                                       bool isContentEnd) {
  if (state == ZibboArenaEntryState::Ended) return ZibboArenaEntryLabel::Finished;
  return isContentEnd ? ZibboArenaEntryLabel::ContentEnd : ZibboArenaEntryLabel::Countdown;
}

ZibboArenaEntryViewModel ZibboArenaEntryViewModel::Create(const ZibboArenaSnapshot* snapshot) {
  // No snapshot is treated like a hidden arena.
  if (!snapshot) return HiddenModel();
  using S = ZibboArenaEntryState;
  ZibboArenaEntryViewModel model;
  model.State = snapshot->EntryState;
  // Joined and Ended count against the player's own record, Locked and Open against the arena.
  // Without an open record the target stays empty.
  const std::optional<DateTime> recordEnd =
      snapshot->OpenRecord ? std::optional(snapshot->OpenRecord->EndUtc) : std::nullopt;
  switch (snapshot->EntryState) {
    case S::Locked:
      model.ShowsLock = true;
      // A locked icon names the level to complete, unless the content has ended; then it carries
      // the arena's end as its target instead.
      if (snapshot->IsContentEnd) {
        model.Label = ZibboArenaEntryLabel::ContentEnd;
        model.CountdownTargetUtc = snapshot->ArenaEndUtc;
      } else {
        model.Label = ZibboArenaEntryLabel::Level;
        model.LockLevel = snapshot->LevelToComplete;
      }
      return model;
    case S::Open:
      // The label is left at its default, Countdown.
      model.CountdownTargetUtc = snapshot->ArenaEndUtc;
      return model;
    case S::Joined:
      model.Label = LabelOf(S::Joined, snapshot->IsContentEnd);
      model.CountdownTargetUtc = recordEnd;
      // Counts pending step rewards, not the items in them.
      model.StepCount = snapshot->PendingStepRewards.Count();
      model.Wiggles = snapshot->HasUnseenSteps;
      return model;
    case S::Ended:
      model.Label = ZibboArenaEntryLabel::Finished;
      model.ShowsDot = true;
      model.CountdownTargetUtc = recordEnd;
      return model;
    default:
      return HiddenModel();
  }
}

ZibboArenaScoreViewModel ZibboArenaScoreViewModel::Create(
    const std::optional<ZibboArenaLevelResultData>& result) {
  if (!result) return {};
  // A result with 0 points keeps its multiplier but is not showable.
  return {result->Points, result->MultiplierAfter, result->Points > 0};
}

// Info, intro and started.

ZibboArenaInfoViewModel ZibboArenaInfoViewModel::Create(
    const std::optional<ZibboArenaRecordView>& record, const ZibboArenaConfig& config,
    bool isTutorial) {
  ZibboArenaInfoViewModel model;
  model.IsTutorial = isTutorial;
  // The player's own rules and streak come first; the config's rules serve with streak 0 when
  // there is no record or it has no rules. With neither, the ladder stays at its default.
  if (record && record->Rules)
    model.Ladder =
        ZibboArenaBoardViewModel::CreateLadder(record->Rules->Multipliers, record->Streak);
  else if (config.Rules)
    model.Ladder = ZibboArenaBoardViewModel::CreateLadder(config.Rules->Multipliers, 0);
  return model;
}

ZibboArenaStartedViewModel ZibboArenaStartedViewModel::Create(
    const std::optional<ZibboArenaRecordView>& record) {
  ZibboArenaStartedViewModel model;
  if (record) model.CountdownTargetUtc = record->EndUtc;
  return model;
}

ZibboArenaIntroViewModel ZibboArenaIntroViewModel::Create(
    const std::optional<ZibboArenaRecordView>& record,
    const std::optional<ZibboArenaPendingReward>& entryBonus, bool showTutorial,
    bool openBoardAfter) {
  ZibboArenaIntroViewModel model;
  // A bonus without items counts as none, so no empty reward page is announced.
  model.HasBonus = entryBonus && !entryBonus->Items.empty();
  if (model.HasBonus) model.EntryBonus = entryBonus;
  // The started popup belongs to the way to the board: without openBoardAfter it is left out even
  // if a record exists.
  model.ShowsStarted = openBoardAfter && record.has_value();
  if (model.ShowsStarted) model.StartedScreen = ZibboArenaStartedViewModel::Create(record);
  model.ShowsTutorial = showTutorial;
  model.OpensBoardAfter = openBoardAfter;
  // A record is required whatever the other flags say. With a record and openBoardAfter alone, the
  // intro consists of the started popup and the board.
  model.IsShowable = record && (showTutorial || openBoardAfter || model.HasBonus);
  return model;
}

// The result.

const ZibboArenaResultViewModel& ZibboArenaResultViewModel::NotShowable() {
  static const ZibboArenaResultViewModel none;
  return none;
}

// The first stage, before the final board is known: the null board makes Build mark the model as
// loading.
ZibboArenaResultViewModel ZibboArenaResultViewModel::Create(
    const std::optional<ZibboArenaRecordView>& ended,
    const std::optional<ZibboArenaPendingReward>& rankReward,
    const List<ZibboArenaPendingReward>& otherRewards) {
  return Build(ended, rankReward, otherRewards, nullptr);
}

ZibboArenaResultViewModel ZibboArenaResultViewModel::Loaded(
    const std::optional<ZibboArenaRecordView>& ended,
    const std::optional<ZibboArenaPendingReward>& rankReward,
    const List<ZibboArenaPendingReward>& otherRewards, const ZibboArenaBoard* board) {
  // A null board would read as still loading in Build, so it is refused here.
  if (!board) throw ArgumentError("board");
  return Build(ended, rankReward, otherRewards, board);
}

ZibboArenaResultViewModel ZibboArenaResultViewModel::Build(
    const std::optional<ZibboArenaRecordView>& ended,
    const std::optional<ZibboArenaPendingReward>& rankReward,
    const List<ZibboArenaPendingReward>& otherRewards, const ZibboArenaBoard* board) {
  // Final rank and rules are both required. A missing rank means not showable, whereas a rank of 0
  // is a valid result and becomes NoRank.
  if (!ended || !ended->FinalRank || !ended->Rules) return NotShowable();
  const int rank = *ended->FinalRank;
  // The same test as in ForResult, so the kind shown and the rewards claimed agree on whether the
  // rank reward counts.
  const bool hasReward = rankReward && rank >= 1 && !rankReward->Items.empty();
  ZibboArenaResultViewModel model;
  model.Rank = rank;
  if (board) model.Rows = ZibboArenaBoardViewModel::CreateRows(*board, *ended->Rules);
  ZibboArenaRewardCollectViewModel collect =
      ZibboArenaRewardCollectViewModel::ForResult(rank, rankReward, otherRewards);
  // Collect stays empty when there is no id to claim, and HasClaim relies on that.
  if (collect.IsShowable()) model.Collect = std::move(collect);
  if (hasReward) model.RankRewardLines = ZibboArenaRewardDisplay::Summarize(rankReward->Items);
  model.Path = ZibboArenaPathBarModel(ended->Path, *ended->Rules);
  model.Kind = rank == 0   ? ZibboArenaResultKind::NoRank
               : hasReward ? ZibboArenaResultKind::RankWithReward
                           : ZibboArenaResultKind::RankWithoutReward;
  // Read from the model, since collect may have been moved from above.
  model.Chest = model.Collect ? model.Collect->Chest : ZibboArenaChestTier::None;
  // Rank 1 with only bulbs has one line and hence no chest, so that line becomes the single
  // reward. Rank 1 with bulbs and hints has the First chest and no single reward.
  if (model.Chest == ZibboArenaChestTier::None && model.RankRewardLines.Count() == 1)
    model.SingleReward = model.RankRewardLines[0];
  model.SelfRowIndex = ZibboArenaBoardViewModel::IndexOfSelf(model.Rows);
  model.IsLoading = !board;
  model.IsOffline = board && board->IsOffline;
  model.IsShowable = true;
  return model;
}

// The personal path.

ZibboArenaPersonalRewardsViewModel ZibboArenaPersonalRewardsViewModel::Create(
    const std::optional<ZibboArenaRecordView>& record) {
  // The path cannot be drawn without the record's rules, so this throws instead of returning an
  // empty model.
  if (!record || !record->Rules) throw ArgumentError("record");
  const ZibboArenaRules& rules = *record->Rules;
  const ZibboArenaPathBarModel bar(record->Path, rules);
  const int count = rules.PathSteps.Count(), next = record->Path.NextStepNumber;
  ZibboArenaPersonalRewardsViewModel model;
  for (int i = 0; i < count; ++i) {
    const bool reached = i < bar.StepsReached;
    // Reached steps are full, the next one shows partial progress, later ones are empty. With five
    // steps, two reached and next 3, the fills are 1, 1, bar.Fill, 0, 0.
    model.Steps.push_back({i + 1, ZibboArenaRewardDisplay::Summarize(rules.PathSteps[i].Rewards),
                           reached,
                           reached         ? 1
                           : i + 1 == next ? bar.Fill
                                           : 0});
  }
  // Turns the 1-based step number into an index. Of five steps, next 3 focuses index 2; a next
  // outside 1 to 5 focuses the last, index 4. With no steps the result is -1.
  model.FocusIndex = next >= 1 && next <= count ? next - 1 : count - 1;
  return model;
}

}  // namespace pondero
