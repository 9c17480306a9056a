/*
 * Declares the value models behind the arena's home icon, info, intro, result and personal path
 * screens. Each is filled by a static factory and then only describes what to show; the defaults
 * stand for nothing to show, so a factory sets just what applies. Optional members carry their own
 * meaning when empty, and several small queries are derived from them instead of being stored
 * twice.
 */
#pragma once

#include <optional>

#include "game/arena/model/arena_config.h"
#include "game/arena/model/arena_views.h"
#include "game/arena/ui/board_models.h"
#include "game/libs/prelude.h"

namespace pondero {

// Which label block the home icon shows.
enum class ZibboArenaEntryLabel { Countdown = 0, Level = 1, Finished = 2, ContentEnd = 3 };
ENUM_NAMES(ZibboArenaEntryLabel, Countdown, Level, Finished, ContentEnd)

struct ZibboArenaEntryViewModel {
  static const ZibboArenaEntryViewModel& HiddenModel();
  static ZibboArenaEntryViewModel Create(const ZibboArenaSnapshot* snapshot);
  static ZibboArenaEntryLabel LabelOf(ZibboArenaEntryState state, bool isContentEnd);

  // Hidden by default, which makes a default-constructed model invisible.
  ZibboArenaEntryState State = ZibboArenaEntryState::Hidden;
  ZibboArenaEntryLabel Label = ZibboArenaEntryLabel::Countdown;
  bool ShowsLock = false;
  // Set only for a locked icon whose content has not ended.
  std::optional<int> LockLevel;
  bool ShowsDot = false;
  // Empty when the state has no end to count to, such as a lock that waits for a level.
  std::optional<DateTime> CountdownTargetUtc;
  // Filled in the Joined state only; 0 hides the count through ShowsStepCount.
  int StepCount = 0;
  bool Wiggles = false;

  bool IsVisible() const { return State != ZibboArenaEntryState::Hidden; }
  bool ShowsStepCount() const { return StepCount > 0; }
};

// What one scored level shows on the home icon.
struct ZibboArenaScoreViewModel {
  static ZibboArenaScoreViewModel Create(const std::optional<ZibboArenaLevelResultData>& result);
  int64_t Points = 0;
  // The multiplier after the level, not the one it was scored with.
  int Multiplier = 0;
  bool IsShowable = false;
};

struct ZibboArenaInfoViewModel {
  static ZibboArenaInfoViewModel Create(const std::optional<ZibboArenaRecordView>& record,
                                        const ZibboArenaConfig& config, bool isTutorial);
  bool IsTutorial = false;
  ZibboArenaLadder Ladder;
};

struct ZibboArenaStartedViewModel {
  static ZibboArenaStartedViewModel Create(const std::optional<ZibboArenaRecordView>& record);
  // Doubles as the showable flag: a model made without a record has no target and is not shown.
  std::optional<DateTime> CountdownTargetUtc;
  bool IsShowable() const { return CountdownTargetUtc.has_value(); }
};

// What follows a join: the bonus, the started popup, the tutorial, the board.
struct ZibboArenaIntroViewModel {
  static ZibboArenaIntroViewModel Create(const std::optional<ZibboArenaRecordView>& record,
                                         const std::optional<ZibboArenaPendingReward>& entryBonus,
                                         bool showTutorial, bool openBoardAfter);
  bool HasBonus = false;
  // Holds the reward only while HasBonus is true, so an empty bonus is not passed on.
  std::optional<ZibboArenaPendingReward> EntryBonus;
  bool ShowsStarted = false;
  // Present exactly when ShowsStarted is true in a model from Create.
  std::optional<ZibboArenaStartedViewModel> StartedScreen;
  bool ShowsTutorial = false, OpensBoardAfter = false, IsShowable = false;
};

// NoRank is a final rank of 0; the other two differ in whether a rank reward with items came
// along.
enum class ZibboArenaResultKind { NoRank = 0, RankWithReward = 1, RankWithoutReward = 2 };
ENUM_NAMES(ZibboArenaResultKind, NoRank, RankWithReward, RankWithoutReward)

// The end of a match: the place, its reward and the final board.
struct ZibboArenaResultViewModel {
  static const ZibboArenaResultViewModel& NotShowable();
  static ZibboArenaResultViewModel Create(const std::optional<ZibboArenaRecordView>& ended,
                                          const std::optional<ZibboArenaPendingReward>& rankReward,
                                          const List<ZibboArenaPendingReward>& otherRewards);
  // Same inputs as Create plus the board, which must not be null; the rows are taken from it.
  static ZibboArenaResultViewModel Loaded(const std::optional<ZibboArenaRecordView>& ended,
                                          const std::optional<ZibboArenaPendingReward>& rankReward,
                                          const List<ZibboArenaPendingReward>& otherRewards,
                                          const ZibboArenaBoard* board);

  ZibboArenaResultKind Kind = ZibboArenaResultKind::NoRank;
  int Rank = 0;
  // Everything still to claim, the rank reward and the others together, so it can be set even when
  // Kind is NoRank.
  std::optional<ZibboArenaRewardCollectViewModel> Collect;
  // Lines of the rank reward alone; other pending rewards appear only in Collect.
  ZibboArenaRewardLines RankRewardLines;
  ZibboArenaChestTier Chest = ZibboArenaChestTier::None;
  // Set when the rank reward comes to exactly one line and no chest applies.
  std::optional<ZibboArenaRewardDisplayEntry> SingleReward;
  std::optional<ZibboArenaPathBarModel> Path;
  ZibboArenaBoardRows Rows;
  // The popup scrolls to this row only if it is 0 or more.
  int SelfRowIndex = -1;
  // IsLoading means no board was given yet; IsOffline is taken from a board that was, so the two
  // exclude each other.
  bool IsLoading = false, IsOffline = false, IsShowable = false;
  bool HasClaim() const { return Collect.has_value(); }

 private:
  static ZibboArenaResultViewModel Build(const std::optional<ZibboArenaRecordView>& ended,
                                         const std::optional<ZibboArenaPendingReward>& rankReward,
                                         const List<ZibboArenaPendingReward>& otherRewards,
                                         const ZibboArenaBoard* board);
};

struct ZibboArenaPersonalStepModel {
  // Counts from 1, unlike FocusIndex, which is a position in Steps.
  int Number = 0;
  ZibboArenaRewardLines Rewards;
  bool IsReached = false;
  // From 1 for a reached step down to 0 for one beyond the next.
  float BarFill = 0;
};

struct ZibboArenaPersonalRewardsViewModel {
  static ZibboArenaPersonalRewardsViewModel Create(
      const std::optional<ZibboArenaRecordView>& record);
  List<ZibboArenaPersonalStepModel> Steps;
  // Stays -1 when there are no steps, so check it before using it as an index.
  int FocusIndex = -1;
};

}  // namespace pondero
