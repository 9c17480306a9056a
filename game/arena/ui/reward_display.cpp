/*
 * Condenses raw reward items into display lines and builds the model of a collect page from
 * pending rewards. The For... factories choose which rewards go in and which chest applies; they
 * all end in the constructor, which gathers the ids to claim and lets Summarize merge the items.
 */
#include "game/arena/ui/reward_display.h"

#include <array>

namespace pondero {

namespace ZibboArenaRewardDisplay {

std::optional<ZibboArenaRewardDisplayKind> DisplayKindOf(std::string_view kind) {
  using K = ZibboArenaRewardDisplayKind;
  if (kind == "bulb") return K::Bulb;
  if (kind == "eternal_life") return K::Lives;
  if (kind == "hint") return K::Hint;
  if (kind == "super_hint") return K::SuperHint;
  if (kind == "skip") return K::Skip;
  return std::nullopt;
}

ZibboArenaRewardLines Summarize(const ZibboArenaRewards& items) {
  // Totals are indexed by the enum's value, so KIND_COUNT must cover every kind, and walking the
  // array gives display order. Items hint 2, bulb 50, hint 1 become the lines Bulb 50, Hint 3.
  // Sums are 64-bit and are capped only when a line is written.
  std::array<int64_t, KIND_COUNT> totals{};
  for (const ZibboArenaRewardItem& item : items) {
    const auto kind = DisplayKindOf(item.Kind);
    if (item.Amount < 1 || !kind) continue;
    totals[static_cast<int>(*kind)] += item.Amount;
  }
  ZibboArenaRewardLines lines;
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    if (totals[kind] > 0)
      lines.push_back({static_cast<ZibboArenaRewardDisplayKind>(kind),
                       static_cast<int>(std::min<int64_t>(totals[kind], INT32_MAX))});
  return lines;
}

// The first bulb line is the whole amount, because Summarize writes at most one line a kind; no
// such line means 0.
int BulbsOf(const ZibboArenaRewardLines& lines) {
  for (const ZibboArenaRewardDisplayEntry& line : lines)
    if (line.Kind == ZibboArenaRewardDisplayKind::Bulb) return line.Amount;
  return 0;
}

int BulbsOf(const ZibboArenaRewards& items) { return BulbsOf(Summarize(items)); }

}  // namespace ZibboArenaRewardDisplay

ZibboArenaRewardCollectViewModel::ZibboArenaRewardCollectViewModel(
    const List<ZibboArenaPendingReward>& rewards, ZibboArenaChestTier chest) {
  ZibboArenaRewards items;
  for (const ZibboArenaPendingReward& reward : rewards) {
    // Each id is kept even if its items yield no line, so a reward without anything to display is
    // still claimed and still makes the page showable.
    RewardIds.push_back(reward.RewardId);
    items.insert(items.end(), reward.Items.begin(), reward.Items.end());
  }
  Entries = ZibboArenaRewardDisplay::Summarize(items);
  // Must follow the loop, since IsShowable looks at the collected ids.
  Chest = IsShowable() ? chest : ZibboArenaChestTier::None;
}

ZibboArenaRewardCollectViewModel ZibboArenaRewardCollectViewModel::ForSteps(
    const List<ZibboArenaPendingReward>& rewards) {
  return {rewards, ZibboArenaChestTier::None};
}

ZibboArenaRewardCollectViewModel ZibboArenaRewardCollectViewModel::ForEntryBonus(
    const std::optional<ZibboArenaPendingReward>& bonus) {
  return {Single(bonus), ZibboArenaChestTier::None};
}

ZibboArenaRewardCollectViewModel ZibboArenaRewardCollectViewModel::ForResult(
    int rank, const std::optional<ZibboArenaPendingReward>& rankReward,
    const List<ZibboArenaPendingReward>& otherRewards) {
  List<ZibboArenaPendingReward> rewards;
  ZibboArenaChestTier chest = ZibboArenaChestTier::None;
  // Without a rank above 0 or without items the rank reward is left out altogether, its id
  // included, and the other rewards go on with no chest.
  if (rank > 0 && rankReward && !rankReward->Items.empty()) {
    rewards.push_back(*rankReward);
    chest = ChestOfRank(rank, ZibboArenaRewardDisplay::Summarize(rankReward->Items));
  }
  rewards.insert(rewards.end(), otherRewards.begin(), otherRewards.end());
  return {rewards, chest};
}

List<ZibboArenaPendingReward> ZibboArenaRewardCollectViewModel::Single(
    const std::optional<ZibboArenaPendingReward>& reward) {
  if (!reward) return {};
  return List<ZibboArenaPendingReward>({*reward});
}

ZibboArenaChestTier ZibboArenaRewardCollectViewModel::ChestOfRank(
    int rank, const ZibboArenaRewardLines& entries) {
  // A chest needs rank 1 to 3 and at least two lines. Rank 2 with bulbs and hints gives Second;
  // rank 2 with bulbs alone gives None. The cast relies on the chest values being equal to the
  // ranks.
  if (rank < 1 || rank > CHEST_RANK_COUNT || entries.Count() <= 1) return ZibboArenaChestTier::None;
  return static_cast<ZibboArenaChestTier>(rank);
}

}  // namespace pondero
