#pragma once

#include <optional>

#include "game/arena/model/arena_rules.h"
#include "game/libs/prelude.h"

namespace pondero {

// The order of every arena reward list.
enum class ZibboArenaRewardDisplayKind { Bulb = 0, Lives = 1, Hint = 2, SuperHint = 3, Skip = 4 };
ENUM_NAMES(ZibboArenaRewardDisplayKind, Bulb, Lives, Hint, SuperHint, Skip)

// The chest of a rank reward of rank 1, 2 or 3.
enum class ZibboArenaChestTier { None = 0, First = 1, Second = 2, Third = 3 };
ENUM_NAMES(ZibboArenaChestTier, None, First, Second, Third)

// One line of a reward list. For lives the amount is minutes of eternal life.
struct ZibboArenaRewardDisplayEntry {
  ZibboArenaRewardDisplayKind Kind = ZibboArenaRewardDisplayKind::Bulb;
  int Amount = 0;
  bool operator==(const ZibboArenaRewardDisplayEntry&) const = default;
};
using ZibboArenaRewardLines = List<ZibboArenaRewardDisplayEntry>;

namespace ZibboArenaRewardDisplay {
inline constexpr int KIND_COUNT = 5;
// Case-sensitive: "Bulb" or "ad_free" have none.
std::optional<ZibboArenaRewardDisplayKind> DisplayKindOf(std::string_view kind);
// At most one line a kind, in display order; amounts below 1 and unknown kinds are dropped.
ZibboArenaRewardLines Summarize(const ZibboArenaRewards& items);
int BulbsOf(const ZibboArenaRewards& items);
int BulbsOf(const ZibboArenaRewardLines& lines);
}  // namespace ZibboArenaRewardDisplay

// The rewards of one collect page: what it claims, what it shows, and the chest it opens first.
class ZibboArenaRewardCollectViewModel {
 public:
  static constexpr int CHEST_RANK_COUNT = 3;

  ZibboArenaRewardCollectViewModel() = default;
  ZibboArenaRewardCollectViewModel(const List<ZibboArenaPendingReward>& rewards,
                                   ZibboArenaChestTier chest);
  static ZibboArenaRewardCollectViewModel ForSteps(const List<ZibboArenaPendingReward>& rewards);
  static ZibboArenaRewardCollectViewModel ForEntryBonus(
      const std::optional<ZibboArenaPendingReward>& bonus);
  static ZibboArenaRewardCollectViewModel ForResult(
      int rank, const std::optional<ZibboArenaPendingReward>& rankReward,
      const List<ZibboArenaPendingReward>& otherRewards);
  static List<ZibboArenaPendingReward> Single(const std::optional<ZibboArenaPendingReward>& reward);
  static ZibboArenaChestTier ChestOfRank(int rank, const ZibboArenaRewardLines& entries);

  List<std::string> RewardIds;
  ZibboArenaRewardLines Entries;
  ZibboArenaChestTier Chest = ZibboArenaChestTier::None;
  bool IsShowable() const { return !RewardIds.empty(); }
};

}  // namespace pondero
