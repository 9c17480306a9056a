/*
 * Turns what a match record has earned into pending rewards in the grants ledger, and reads that
 * ledger back by player. The reward id joins the player's hex id and a suffix, so TryParse can
 * recover player, kind and step from the text alone. Additions pass through TryAddReward, which
 * lists the id on the record once the ledger has taken it. Records are changed in memory here;
 * saving them is up to the caller.
 */
#include "game/arena/model/reward_book.h"

#include <charconv>

#include "game/arena/model/arena_views.h"

namespace pondero {

std::string ZibboArenaRewardIds::PlayerPart(Guid player) { return player.ToHex(); }
std::string ZibboArenaRewardIds::Entry(Guid player) { return PlayerPart(player) + ENTRY_SUFFIX; }
std::string ZibboArenaRewardIds::Rank(Guid player) { return PlayerPart(player) + RANK_SUFFIX; }

std::string ZibboArenaRewardIds::Step(Guid player, int stepNumber) {
  if (stepNumber < 1) throw ArgumentError("stepNumber: Step numbers start at 1.");
  return PlayerPart(player) + STEP_SUFFIX + std::to_string(stepNumber);
}

// An id that does not fit gives nullopt instead of an error, so the readers below can skip it.
std::optional<ZibboArenaRewardIds::Parsed> ZibboArenaRewardIds::TryParse(
    const std::string& rewardId) {
  if (rewardId.size() <= PLAYER_ID_LENGTH) return std::nullopt;
  const std::string head = rewardId.substr(0, PLAYER_ID_LENGTH);
  // Checked before the parse, so that a head with dashes or braces cannot pass as a GUID.
  if (head.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  const auto player = Guid::Parse(head);
  if (!player) return std::nullopt;
  const std::string_view rest = std::string_view(rewardId).substr(PLAYER_ID_LENGTH);
  Parsed parsed{*player};
  if (rest == ENTRY_SUFFIX) {
    parsed.kind = ZibboArenaRewardKind::Entry;
  } else if (rest == RANK_SUFFIX) {
    parsed.kind = ZibboArenaRewardKind::Rank;
  } else if (rest.starts_with(STEP_SUFFIX)) {
    const std::string_view digits = rest.substr(std::string_view(STEP_SUFFIX).size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars reports a number too big for int as an error. Step 0 must stop here too, because
    // Step would throw on it below.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1) {
      return std::nullopt;
    }
    parsed.kind = ZibboArenaRewardKind::Step;
    parsed.stepNumber = number;
  } else {
    return std::nullopt;
  }
  // Built again, it must be the same text: no capitals, no leading zeros.
  const std::string rebuilt = parsed.kind == ZibboArenaRewardKind::Entry ? Entry(parsed.player)
                              : parsed.kind == ZibboArenaRewardKind::Rank
                                  ? Rank(parsed.player)
                                  : Step(parsed.player, parsed.stepNumber);
  // An id ending in _step03 parses as step 3, is rebuilt with _step3 and is therefore turned away.
  if (rebuilt != rewardId) return std::nullopt;
  return parsed;
}

// An absent player matches nothing. Rewards keep the order in which the ledger listed them, so
// Find returns the first listed one.
template <class Test>
List<ZibboArenaPendingReward> ZibboArenaRewardBook::PendingRewards::Of(std::optional<Guid> player,
                                                                       Test test) const {
  List<ZibboArenaPendingReward> found;
  if (!player) return found;
  for (const Entry& entry : _rewards) {
    if (entry.player == *player && test(entry.kind)) found.push_back(entry.reward);
  }
  return found;
}

std::optional<ZibboArenaPendingReward> ZibboArenaRewardBook::PendingRewards::Find(
    std::optional<Guid> player, ZibboArenaRewardKind kind) const {
  const auto found = Of(player, [kind](ZibboArenaRewardKind k) { return k == kind; });
  if (found.empty()) return std::nullopt;
  return found.front();
}

List<ZibboArenaPendingReward> ZibboArenaRewardBook::PendingRewards::StepsOf(
    std::optional<Guid> player) const {
  return Of(player, [](ZibboArenaRewardKind k) { return k == ZibboArenaRewardKind::Step; });
}

List<ZibboArenaPendingReward> ZibboArenaRewardBook::PendingRewards::ClaimedWithResult(
    std::optional<Guid> player) const {
  return Of(player, [](ZibboArenaRewardKind k) { return k != ZibboArenaRewardKind::Rank; });
}

bool ZibboArenaRewardBook::PendingRewards::HasAny(Guid player) const {
  return !Of(player, [](ZibboArenaRewardKind) { return true; }).empty();
}

ZibboArenaRewardBook::ZibboArenaRewardBook(std::shared_ptr<IZibboArenaRewardGrants> grants)
    : _grants(std::move(grants)) {
  if (!_grants) throw ArgumentError("grants: the reward grants are required.");
}

// Can be called repeatedly: ids already on the record are skipped, and a reward the ledger turned
// down gets another try. The result tells whether the record changed and needs saving.
bool ZibboArenaRewardBook::AddMissingRewards(ZibboArenaRecordData& record) {
  if (!record.Rules) return false;
  const ZibboArenaRules& rules = *record.Rules;
  bool added = false;
  if (record.JoinKind != ZibboArenaJoinKind::AdoptedScore &&
      rules.EntryBonusEternalLifeMinutes >= 1) {
    added |= TryAddReward(record, ZibboArenaRewardIds::Entry(record.PlayerId),
                          {{"eternal_life", rules.EntryBonusEternalLifeMinutes}},
                          ZibboArenaRewardIds::SOURCE_ENTRY);
  }
  const int reached = ZibboArenaRecordProjection::StepsReached(record);
  for (int n = 1; n <= reached; ++n) {
    // Steps with a target at or below PathPaidUpTo are left out. With cumulative targets 10, 30
    // and 60, PathPaidUpTo 30 and three steps reached, 30 < 30 fails for step 2 and only step 3 is
    // added.
    if (record.PathPaidUpTo < ZibboArenaPath::CumulativeTarget(rules, n)) {
      added |= TryAddReward(record, ZibboArenaRewardIds::Step(record.PlayerId, n),
                            rules.PathSteps[n - 1].Rewards, ZibboArenaRewardIds::SOURCE_STEP);
    }
  }
  added |= AddRankReward(record);
  return added;
}

bool ZibboArenaRewardBook::AddRankReward(ZibboArenaRecordData& record) {
  return TryAddReward(record, ZibboArenaRewardIds::Rank(record.PlayerId), EarnedRankRewards(record),
                      ZibboArenaRewardIds::SOURCE_RANK);
}

// An unresolved rank counts as 0 and earns nothing, and neither does a score below 1 or a record
// without rules.
ZibboArenaRewards ZibboArenaRewardBook::EarnedRankRewards(const ZibboArenaRecordData& record) {
  const int rank = record.FinalRank.value_or(0);
  if (rank < 1 || record.FinalScore < 1 || !record.Rules) return {};
  return ZibboArenaRankRewards::ForRank(*record.Rules, rank);
}

bool ZibboArenaRewardBook::TryAddReward(ZibboArenaRecordData& record, const std::string& rewardId,
                                        const ZibboArenaRewards& items, const std::string& source) {
  if (items.empty() || record.AddedRewardIds.Contains(rewardId)) return false;
  if (!_grants->AddPending(rewardId, items, source)) return false;
  // Listed only after the ledger has accepted; the other way round, a reward it turned down would
  // not be tried again.
  record.AddedRewardIds.push_back(rewardId);
  return true;
}

std::set<Guid> ZibboArenaRewardBook::PlayerIdsWithPendingRewards() {
  std::set<Guid> players;
  for (const auto& reward : _grants->GetPending()) {
    if (const auto parsed = ZibboArenaRewardIds::TryParse(reward.RewardId)) {
      players.insert(parsed->player);
    }
  }
  return players;
}

// Reads the ledger once and keeps the rewards that belong to players of the given records; rewards
// added later do not show in the result.
ZibboArenaRewardBook::PendingRewards ZibboArenaRewardBook::ReadPending(
    const List<ZibboArenaRecordPtr>& records) {
  std::set<Guid> players;
  for (const auto& record : records) players.insert(record->PlayerId);
  List<PendingRewards::Entry> entries;
  for (const auto& reward : _grants->GetPending()) {
    const auto parsed = ZibboArenaRewardIds::TryParse(reward.RewardId);
    if (parsed && players.contains(parsed->player)) {
      entries.push_back({parsed->player, parsed->kind, reward});
    }
  }
  return PendingRewards(std::move(entries));
}

}  // namespace pondero
