/*
 * Declares the reward id scheme, the book that adds earned rewards to the ledger, and a snapshot
 * of what is pending. Callers add through AddMissingRewards or AddRankReward and read through
 * ReadPending, whose result answers queries by player without asking the ledger again.
 */
#pragma once

#include <memory>
#include <set>

#include "game/arena/model/arena_grants.h"
#include "game/arena/model/arena_store.h"

namespace pondero {

enum class ZibboArenaRewardKind { Entry = 0, Step = 1, Rank = 2 };

// Reward ids lead back to their record: every one begins with the server player id of its match.
namespace ZibboArenaRewardIds {
inline constexpr auto EVENT_ID = "zibbo_arena";
inline constexpr auto SOURCE_ENTRY = "zibbo_arena_entry";
inline constexpr auto SOURCE_STEP = "zibbo_arena_step";
inline constexpr auto SOURCE_RANK = "zibbo_arena_rank";
// A GUID as 32 hex digits without dashes. TryParse cuts the id here, so PlayerPart must yield
// exactly this many characters.
inline constexpr int PLAYER_ID_LENGTH = 32;
inline constexpr auto ENTRY_SUFFIX = "_entry";
inline constexpr auto STEP_SUFFIX = "_step";
inline constexpr auto RANK_SUFFIX = "_rank";

std::string PlayerPart(Guid player);
std::string Entry(Guid player);
std::string Rank(Guid player);
std::string Step(Guid player, int stepNumber);  // from 1

// stepNumber stays 0 for entry and rank rewards.
struct Parsed {
  Guid player;
  ZibboArenaRewardKind kind = ZibboArenaRewardKind::Entry;
  int stepNumber = 0;
};
std::optional<Parsed> TryParse(const std::string& rewardId);
}  // namespace ZibboArenaRewardIds

// Decides what a record has earned and hands each reward once to the ledger; reads back what is
// pending. It never pays.
class ZibboArenaRewardBook {
 public:
  // Holds a list taken at one moment, so call ReadPending again after adding rewards.
  class PendingRewards {
   public:
    struct Entry {
      Guid player;
      ZibboArenaRewardKind kind;
      ZibboArenaPendingReward reward;
    };
    explicit PendingRewards(List<Entry> rewards) : _rewards(std::move(rewards)) {}
    std::optional<ZibboArenaPendingReward> Find(std::optional<Guid> player,
                                                ZibboArenaRewardKind kind) const;
    List<ZibboArenaPendingReward> StepsOf(std::optional<Guid> player) const;
    List<ZibboArenaPendingReward> ClaimedWithResult(std::optional<Guid> player) const;
    bool HasAny(Guid player) const;

   private:
    template <class Test>
    List<ZibboArenaPendingReward> Of(std::optional<Guid> player, Test test) const;
    List<Entry> _rewards;
  };

  explicit ZibboArenaRewardBook(std::shared_ptr<IZibboArenaRewardGrants> grants);

  bool AddMissingRewards(ZibboArenaRecordData& record);
  bool AddRankReward(ZibboArenaRecordData& record);
  // Needs no ledger and changes nothing, so it can also be used just to ask whether a rank earned
  // something.
  static ZibboArenaRewards EarnedRankRewards(const ZibboArenaRecordData& record);
  std::set<Guid> PlayerIdsWithPendingRewards();
  PendingRewards ReadPending(const List<ZibboArenaRecordPtr>& records);

 private:
  // False when there are no items, the record already lists the id, or the ledger does not take
  // it.
  bool TryAddReward(ZibboArenaRecordData& record, const std::string& rewardId,
                    const ZibboArenaRewards& items, const std::string& source);
  std::shared_ptr<IZibboArenaRewardGrants> _grants;
};

}  // namespace pondero
