/*
 * Holds the values the board page draws and the timelines that animate them. A view model carries
 * the final rows, ladder and path together with a replay, whose climb and bar share one clock that
 * starts at 0 seconds. The caller advances that clock and asks for the climb's progress and the
 * bar's frame; the climb then gives the rows for that progress. Ranks and step numbers start at 1,
 * list indices at 0.
 */
#pragma once

#include <map>
#include <optional>

#include "game/arena/model/arena_views.h"
#include "game/arena/model/board_loader.h"
#include "game/arena/ui/reward_display.h"
#include "game/libs/prelude.h"

namespace pondero {

// One leaderboard row as shown.
struct ZibboArenaBoardRowModel {
  // Ranks 1 to 3 earn a medal.
  static constexpr int MEDAL_RANK_COUNT = 3;

  ZibboArenaBoardRowModel() = default;
  ZibboArenaBoardRowModel(const ZibboArenaBoardRow& row, const ZibboArenaRules& rules);
  static ZibboArenaRewards RewardsOfRank(const ZibboArenaRules& rules, int rank);

  int Rank = 0;
  int64_t Score = 0;
  std::optional<std::string> DisplayName;  // none when the default name is used
  bool UsesDefaultName = false;
  int AvatarIndex = 0;
  bool IsSelf = false;
  // Set only for the player's own row when it has no usable name.
  bool ShowsOwnRowLabel = false;
  ZibboArenaRewardLines RankRewards;
  ZibboArenaChestTier Chest = ZibboArenaChestTier::None;
  // The rank itself for ranks 1 to 3, otherwise 0 for no medal.
  int Medal = 0;
};
using ZibboArenaBoardRows = List<ZibboArenaBoardRowModel>;

// One multiplier of the streak ladder. A rung is never both current and passed; rungs above the
// current one have neither flag.
struct ZibboArenaLadderRungModel {
  int Multiplier = 0;
  bool IsCurrent = false, IsPassed = false;
  bool operator==(const ZibboArenaLadderRungModel&) const = default;
};
using ZibboArenaLadder = List<ZibboArenaLadderRungModel>;

// The step of the personal path that is being worked on, as a bar.
struct ZibboArenaPathBarModel {
  ZibboArenaPathBarModel() = default;
  ZibboArenaPathBarModel(const ZibboArenaPathProgress& progress, const ZibboArenaRules& rules);
  static ZibboArenaRewards RewardsOfNextStep(const ZibboArenaPathProgress& progress,
                                             const ZibboArenaRules& rules);

  int StepsReached = 0;
  // Counted from the start of the step being worked on, not from the start of the path.
  int64_t PointsIntoNextStep = 0;
  int64_t NextStepTarget = 0;  // the next step's own points, not counting those before it
  // The filled share of the bar, 1 once the path is complete.
  float Fill = 0;
  bool IsComplete = false;
  ZibboArenaRewardLines NextRewards;
  // Starts at 1; 0 means that no step is left and goes together with IsComplete.
  int NextStepNumber = 0;
  bool operator==(const ZibboArenaPathBarModel&) const = default;
};

// The part of the replay spent on one step. Bar is the state when the leg begins, so its Fill
// equals FromFill.
struct ZibboArenaPathBarLeg {
  ZibboArenaPathBarModel Bar;
  float FromFill = 0, ToFill = 0;
  int64_t FromPoints = 0, ToPoints = 0;
  // True when the leg fills its step to the end, which adds the pop and the change to the next
  // step.
  bool ReachesStep = false;
};

// One moment of the bar's replay. Fill and Points are the moving values, while those inside Bar
// stay as they were when the leg began.
struct ZibboArenaPathBarFrame {
  ZibboArenaPathBarModel Bar;
  float Fill = 0;
  int64_t Points = 0;
  float Pop = 0;     // the reached step's rewards shrinking away
  float Appear = 1;  // the next step's rewards growing in
};

// The path bar filling from what the player saw last to where it stands now, a leg a step.
class ZibboArenaPathBarReplay {
 public:
  // The shares are parts of one leg. In a leg of 0.7 seconds, filling takes 0.385, the pop 0.175
  // and the remaining 0.14 brings in the next step.
  static constexpr float STEP_SECONDS = 0.7f, MAX_SECONDS = 3.0f, FILL_SHARE = 0.55f,
                         POP_SHARE = 0.25f;

  // Throws without rules. When nothing advanced, the result has no legs and Start equals End.
  static ZibboArenaPathBarReplay Plan(const ZibboArenaRulesPtr& rules, int64_t seenPathProgress,
                                      const ZibboArenaPathProgress& current);
  static const ZibboArenaPathBarReplay& None();
  static bool IsPast(const ZibboArenaPathProgress& current, const ZibboArenaPathProgress& seen);
  static List<ZibboArenaPathBarLeg> PlanLegs(const ZibboArenaRules& rules,
                                             const ZibboArenaPathProgress& seen,
                                             const ZibboArenaPathProgress& current);
  static int64_t PointsAt(const ZibboArenaPathBarLeg& leg, float share);

  bool IsEmpty() const { return Legs.empty(); }
  ZibboArenaPathBarFrame Sample(float seconds) const;

  ZibboArenaPathBarModel Start, End;
  List<ZibboArenaPathBarLeg> Legs;
  // Steps reached during this replay, not along the whole path.
  int StepsReached = 0;
  float LegSeconds = 0, TotalSeconds = 0;
};

// The player's row rising from the rank seen last to the rank now.
class ZibboArenaBoardClimb {
 public:
  static constexpr float BASE_SECONDS = 0.35f, PLACE_SECONDS = 0.08f, MAX_SECONDS = 1.5f;

  // Expects rows built from this board in the same order, since one index is used for both.
  static std::optional<ZibboArenaBoardClimb> Create(const ZibboArenaBoard& board,
                                                    const ZibboArenaBoardRows& rows, int selfIndex,
                                                    std::optional<int> seenRank,
                                                    std::optional<int64_t> seenScore,
                                                    const ZibboArenaRulesPtr& rules);
  static float SecondsFor(int places);
  static int64_t Count(int64_t from, int64_t to, float share);

  ZibboArenaBoardRowModel OwnRowAt(float progress) const;
  // The row drawn at an index while the list shows it at `place`.
  ZibboArenaBoardRowModel RowAt(int index, int place) const;

  // Indices are positions in the list and ranks are the numbers shown. FromIndex is always greater
  // than ToIndex in a climb made by Create, because rising means moving toward index 0.
  int FromIndex = 0, ToIndex = 0, FromRank = 0, ToRank = 0;
  int64_t FromScore = 0, ToScore = 0;
  float Seconds = 0;

 private:
  // The raw rows are kept beside the models because OwnRowAt needs one to build a model with
  // another rank.
  List<ZibboArenaBoardRow> _boardRows;
  ZibboArenaBoardRows _rows;
  ZibboArenaRulesPtr _rules;
  // Keyed by the row's final index; holds only the rows that the player overtakes.
  std::map<int, ZibboArenaBoardRowModel> _passedRows;
};

// The climb first, then the bar.
struct ZibboArenaBoardReplay {
  static const ZibboArenaBoardReplay& None();
  bool IsEmpty() const { return !Climb && Bar.IsEmpty(); }
  // Is 0 without a climb, so the bar then starts filling at once.
  float ClimbSeconds() const { return Climb ? Climb->Seconds : 0; }
  float TotalSeconds() const { return ClimbSeconds() + Bar.TotalSeconds; }
  float ClimbProgressAt(float seconds) const;
  // Shifts the clock by the climb. After a climb of 0.75 seconds, 1.0 samples the bar at 0.25;
  // before that the time is negative and the bar waits at its start.
  ZibboArenaPathBarFrame BarFrameAt(float seconds) const {
    return Bar.Sample(seconds - ClimbSeconds());
  }

  std::optional<ZibboArenaBoardClimb> Climb;
  ZibboArenaPathBarReplay Bar;
};

// Everything the board page shows.
struct ZibboArenaBoardViewModel {
  // Throws when the record has no rules, since the ladder and path are derived from them.
  ZibboArenaBoardViewModel(const ZibboArenaRecordView& record, ZibboArenaBoardRows rows,
                           bool isLoading, bool isOffline, ZibboArenaBoardReplay replay,
                           ZibboArenaPathBarModel openingPath);
  static ZibboArenaBoardViewModel Loading(const ZibboArenaRecordView& record);
  static ZibboArenaBoardViewModel Loaded(const ZibboArenaRecordView& record,
                                         const ZibboArenaBoard& board);
  static ZibboArenaPathBarReplay PlanBar(const ZibboArenaRecordView& record);
  static ZibboArenaBoardRows CreateRows(const ZibboArenaBoard& board, const ZibboArenaRules& rules);
  static int IndexOfSelf(const ZibboArenaBoardRows& rows);
  static ZibboArenaLadder CreateLadder(const List<int>& multipliers, int streak);

  ZibboArenaBoardRows Rows;
  // Stays -1 while loading, and when the player has no row.
  int SelfRowIndex = -1;
  bool IsLoading = false, IsOffline = false;
  ZibboArenaLadder Ladder;
  // Path is where the player stands now; OpeningPath is where the bar is drawn before the replay
  // runs.
  ZibboArenaPathBarModel Path, OpeningPath;
  ZibboArenaBoardReplay Replay;
  DateTime CountdownTargetUtc;
};

}  // namespace pondero
