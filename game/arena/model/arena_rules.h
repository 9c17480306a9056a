#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// One reward: a count of bulbs or boosters, or minutes of eternal life.
struct ZibboArenaRewardItem {
  std::string Kind;
  int Amount = 0;
  bool operator==(const ZibboArenaRewardItem&) const = default;
};
using ZibboArenaRewards = List<ZibboArenaRewardItem>;

// A step of the personal reward path. Its target is what it needs on top of the steps before it.
struct ZibboArenaPathStep {
  int64_t Target = 0;
  ZibboArenaRewards Rewards;
};

// The rules of a match, copied into its record when the player joins, so that a change of the
// remote values never rescores a match under way. Immutable once made.
struct ZibboArenaRules {
  int BaseScore = 0;
  List<int> Multipliers;
  List<ZibboArenaPathStep> PathSteps;
  List<ZibboArenaRewards> RankRewards;  // entry i is the reward of final rank i + 1
  int EntryBonusEternalLifeMinutes = 0;
};
using ZibboArenaRulesPtr = std::shared_ptr<const ZibboArenaRules>;

// A reward waiting in the event-reward ledger.
struct ZibboArenaPendingReward {
  std::string RewardId;
  ZibboArenaRewards Items;
  bool IsDelivered = false;
};

struct ZibboArenaPathProgress {
  int StepsReached = 0;
  int StepCount = 0;
  int NextStepNumber = 0;  // 1-based; 0 once every step is reached
  int64_t PointsIntoNextStep = 0;
  int64_t NextStepTarget = 0;
  bool operator==(const ZibboArenaPathProgress&) const = default;
};

// A won main level, as the level bridge reports it.
struct ZibboArenaWinInput {
  int LevelNo = 0;
  std::string LevelId;
  int Skips = 0;
};

// What one scored win did. Also kept as the record's last result.
struct ZibboArenaLevelResultData {
  std::string Key;  // the match id in 32 hex digits, "_", and the score after the win
  int64_t Points = 0;
  int MultiplierBefore = 0;
  int MultiplierAfter = 0;
  int64_t Score = 0;
  int StepsReachedBefore = 0;
  int StepsReachedAfter = 0;
  bool operator==(const ZibboArenaLevelResultData&) const = default;
};

enum class ZibboArenaWinOutcomeKind { Scored = 0, Joined = 1, NotCounted = 2 };
ENUM_NAMES(ZibboArenaWinOutcomeKind, Scored, Joined, NotCounted)

class ZibboArenaWinOutcome {
 public:
  static constexpr auto REASON_IDENTITY_NOT_READY = "identity_not_ready";
  static constexpr auto REASON_DISABLED = "disabled";
  static constexpr auto REASON_REMOTE_CONFIG_NOT_READY = "remote_config_not_ready";
  static constexpr auto REASON_NO_TOURNAMENT = "no_tournament";
  static constexpr auto REASON_NOT_VISIBLE = "not_visible";
  static constexpr auto REASON_LOCKED = "locked";
  static constexpr auto REASON_NO_CONNECTION = "no_connection";
  static constexpr auto REASON_REJECTED = "rejected";
  static constexpr auto REASON_ARENA_ENDED = "arena_ended";
  static constexpr auto REASON_CONTENT_END = "content_end";
  static constexpr auto REASON_ENTRY_CLOSED = "entry_closed";
  static constexpr auto REASON_UNKNOWN = "unknown";
  static constexpr auto REASON_NO_ACTIVE_ARENA = "no_active_arena";
  static constexpr auto REASON_RETIRED = "retired";

  static ZibboArenaWinOutcome Scored(ZibboArenaLevelResultData result) {
    return {ZibboArenaWinOutcomeKind::Scored, {}, std::move(result)};
  }
  static ZibboArenaWinOutcome Joined(ZibboArenaLevelResultData result) {
    return {ZibboArenaWinOutcomeKind::Joined, {}, std::move(result)};
  }
  static ZibboArenaWinOutcome NotCounted(std::string reason) {
    return {ZibboArenaWinOutcomeKind::NotCounted, std::move(reason), {}};
  }

  ZibboArenaWinOutcomeKind Kind;
  std::string NotCountedReason;
  std::optional<ZibboArenaLevelResultData> Result;
  bool IsCounted() const { return Kind != ZibboArenaWinOutcomeKind::NotCounted; }

 private:
  ZibboArenaWinOutcome(ZibboArenaWinOutcomeKind kind, std::string reason,
                       std::optional<ZibboArenaLevelResultData> result)
      : Kind(kind), NotCountedReason(std::move(reason)), Result(std::move(result)) {}
};

namespace ZibboArenaScoring {
// -1 for an empty ladder, else the streak held within the ladder.
int LadderIndexForStreak(int ladderLength, int streak);
int MultiplierForStreak(const ZibboArenaRules& rules, int streak);
int64_t PointsForWin(const ZibboArenaRules& rules, int streak);
}  // namespace ZibboArenaScoring

namespace ZibboArenaPath {
// The points that count on the path: the joining win's never do.
int64_t Progress(int64_t score, int64_t entryPoints);
int StepsReached(const ZibboArenaRules& rules, int64_t progress);
// Throws OutOfRangeError outside 1 to the step count.
int64_t CumulativeTarget(const ZibboArenaRules& rules, int stepNumber);
int64_t SumTargets(const List<ZibboArenaPathStep>& steps, int count);
ZibboArenaPathProgress Describe(const ZibboArenaRules& rules, int64_t progress);
}  // namespace ZibboArenaPath

namespace ZibboArenaRankRewards {
ZibboArenaRewards ForRank(const ZibboArenaRules& rules, int rank);
}

}  // namespace pondero
