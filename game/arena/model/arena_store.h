#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/json.h"
#include "game/arena/model/arena_rules.h"

namespace pondero {

enum class ZibboArenaJoinKind { Fresh = 0, AdoptedEmpty = 1, AdoptedScore = 2 };
ENUM_NAMES(ZibboArenaJoinKind, Fresh, AdoptedEmpty, AdoptedScore)

// Why the score submitter gave unsent points up.
enum class ZibboArenaDropReason { ArenaEnded = 0, Rejected = 1, MaxScore = 2 };
ENUM_NAMES(ZibboArenaDropReason, ArenaEnded, Rejected, MaxScore)

// A stored leaderboard row.
struct ZibboArenaBoardRowData {
  int Rank = 0;
  int64_t Score = 0;
  Guid UserId;
  std::optional<std::string> DisplayName;
  int AvatarIndex = 0;
  bool IsSelf = false;
  bool operator==(const ZibboArenaBoardRowData&) const = default;
};

// One user's place in one match, as this device knows it.
struct ZibboArenaRecordData {
  Guid UserId, TournamentId, MatchId, PlayerId;
  DateTime StartUtc, EndUtc, JoinedAtUtc;
  int JoinedLevelNo = 0;
  ZibboArenaJoinKind JoinKind = ZibboArenaJoinKind::Fresh;
  ZibboArenaRulesPtr Rules;
  int64_t Score = 0;
  int Streak = 0;
  int64_t EntryPoints = 0;
  int64_t PathPaidUpTo = 0;
  int64_t ServerScore = 0;
  bool NeedsServerCheck = false;
  int SubmitAttempts = 0;
  std::optional<DateTime> FirstUnconfirmedAtUtc;
  std::optional<ZibboArenaDropReason> DroppedReason;
  int64_t DroppedPoints = 0;
  List<std::string> AddedRewardIds;
  std::optional<ZibboArenaLevelResultData> LastResult;
  std::optional<std::string> LastShownResultKey;
  std::optional<int> FinalRank;
  int64_t FinalScore = 0;
  int GroupSize = 0;
  bool ResultShown = false;
  bool IntroShown = false;
  std::optional<List<ZibboArenaBoardRowData>> LastBoard;
  std::optional<DateTime> LastBoardAtUtc;
  std::optional<int> LastKnownRank;
  std::optional<int> SeenRank;
  std::optional<int64_t> SeenScore;
  std::optional<int64_t> SeenPathProgress;
};
using ZibboArenaRecordPtr = std::shared_ptr<ZibboArenaRecordData>;

// All that the arena keeps: one JSON document under one settings key.
struct ZibboArenaStoreData {
  int Version = 1;
  List<ZibboArenaRecordPtr> Records;
  bool TutorialShown = false;
  std::optional<int64_t> LastServerOffsetMs;
  std::optional<DateTime> LastEntryBlockedArenaStartUtc;
  std::optional<Json> Analytics;  // kept as read, member for member
};
using ZibboArenaStorePtr = std::shared_ptr<ZibboArenaStoreData>;

// The document's one text form: snake-case names, no nulls, UTC times with "Z", ids in lower case
// with dashes, and enumerations by name. A number in place of a name makes it unreadable.
namespace ZibboArenaJson {
std::string SerializeStore(const ZibboArenaStoreData& store);
// Throws JsonError for a text that is not a store.
ZibboArenaStorePtr DeserializeStore(std::string_view text);
}  // namespace ZibboArenaJson

}  // namespace pondero
