/*
 * Defines what the arena asks of the outside world: a tournament service, a directory of public
 * profiles and the identity of the user, with the plain data their answers carry. The calls that
 * return a task answer with a call result, so a caller checks the status, then whether a value is
 * present, and only then reads it. Joining or reading the active player gives the player and match
 * ids that the score, match and rank calls take. Several answers also carry the server's time,
 * which lets the arena's clock be set against it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/guid.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// Unknown is the zero value, so a result that nobody filled in counts as a failure.
enum class ZibboArenaCallStatus { Unknown = 0, Success = 1, NoConnection = 2, Rejected = 3 };
ENUM_NAMES(ZibboArenaCallStatus, Unknown, Success, NoConnection, Rejected)
enum class ZibboArenaRejection { Unspecified = 0, GroupClosed = 1, ScoreAboveCap = 2 };
ENUM_NAMES(ZibboArenaRejection, Unspecified, GroupClosed, ScoreAboveCap)
enum class ZibboArenaMatchStatus { Pending = 0, Started = 1, Finished = 2 };
ENUM_NAMES(ZibboArenaMatchStatus, Pending, Started, Finished)

// Every answer of the arena's ports: nothing is thrown for the network, the server or a reply.
// A success may carry no value where an absence is itself the answer.
template <class T>
struct ZibboArenaCallResult {
  ZibboArenaCallStatus Status = ZibboArenaCallStatus::Unknown;
  // Empty on a failure made by the factories below. The active-player call shows why a success can
  // be empty too: it means the user has no player yet, and the win goes on towards joining.
  std::optional<T> Value;
  // Carries meaning only with the status Rejected; the Success and Failure factories leave it
  // Unspecified.
  ZibboArenaRejection Rejection = ZibboArenaRejection::Unspecified;
  std::optional<std::string> Detail;

  bool IsSuccess() const { return Status == ZibboArenaCallStatus::Success; }

  static ZibboArenaCallResult Success(std::optional<T> value) {
    return {ZibboArenaCallStatus::Success, std::move(value), ZibboArenaRejection::Unspecified, {}};
  }
  // For Unknown and NoConnection only.
  static ZibboArenaCallResult Failure(ZibboArenaCallStatus status, std::string detail) {
    // A rejection has to name its kind and a success has its own factory, so either status here is
    // a caller's mistake and throws before a result is built.
    if (status == ZibboArenaCallStatus::Success || status == ZibboArenaCallStatus::Rejected) {
      throw ArgumentError("status: A failure cannot have the status " + EnumName(status) + ".");
    }
    return {status, std::nullopt, ZibboArenaRejection::Unspecified, std::move(detail)};
  }
  static ZibboArenaCallResult Rejected(ZibboArenaRejection rejection, std::string detail) {
    return {ZibboArenaCallStatus::Rejected, std::nullopt, rejection, std::move(detail)};
  }
  // The same failure for another value type.
  template <class U>
  ZibboArenaCallResult<U> As() const {
    // Status, rejection and detail are copied and the value is dropped. Called on a success, this
    // would give a success with no value, so check for failure first.
    return {Status, std::nullopt, Rejection, Detail};
  }
};

// The service takes an active event as valid until EndUtc, and an inactive one whose start lay
// ahead as valid until StartUtc.
struct ZibboArenaEventInfo {
  bool IsActive = false;
  DateTime StartUtc, EndUtc, ServerNowUtc;
};

struct ZibboArenaEventWindow {
  DateTime StartUtc, EndUtc, ServerNowUtc;
};

struct ZibboArenaTournamentSchedule {
  List<DayOfWeek> OpenDays;  // Monday first, Sunday last, no repeats
  DateTime TournamentEndUtc;
};

struct ZibboArenaServerPlayer {
  Guid PlayerId;
  // The service takes a score below 1 as a player who has joined but has no points yet.
  int64_t Score = 0;
  Guid MatchId;
  // The end is exclusive: a win handled exactly at MatchEndUtc no longer counts.
  DateTime MatchStartUtc, MatchEndUtc, ServerNowUtc;
};

struct ZibboArenaMatchInfo {
  Guid MatchId;
  ZibboArenaMatchStatus Status = ZibboArenaMatchStatus::Pending;
  DateTime StartUtc, EndUtc, ServerNowUtc;
};

struct ZibboArenaRankRow {
  int Rank = 0;
  int64_t Score = 0;
  DateTime UpdatedAtUtc;
  Guid UserId;
};

struct ZibboArenaPublicProfile {
  Guid UserId;
  // A profile can come without a name, so a reader must handle its absence.
  std::optional<std::string> DisplayName;
  int AvatarIndex = 0;
};

using ZibboArenaProfiles = std::map<Guid, ZibboArenaPublicProfile>;

// The tournament service as the arena needs it. The signed-in user is the one whose token is used.
// The calls of the tournament port, declared once for the port and for each class that serves it:
// ZIBBO_ARENA_TOURNAMENT_CALLS(virtual, = 0) in the port, (, override) in a client.
#define ZIBBO_ARENA_TOURNAMENT_CALLS(BEFORE, AFTER)                                           \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaEventInfo>> GetEventInfoAsync(                   \
      Guid tournament, CancellationToken token) AFTER;                                        \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaEventWindow>> GetNextEventAsync(                 \
      Guid tournament, CancellationToken token) AFTER;                                        \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaTournamentSchedule>> GetTournamentScheduleAsync( \
      Guid tournament, CancellationToken token) AFTER;                                        \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> GetActivePlayerAsync(             \
      Guid tournament, CancellationToken token) AFTER;                                        \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> JoinAsync(                        \
      Guid tournament, CancellationToken token) AFTER;                                        \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaServerPlayer>> SubmitScoreAsync(                 \
      Guid player, int64_t score, CancellationToken token) AFTER;                             \
  BEFORE Task<ZibboArenaCallResult<ZibboArenaMatchInfo>> GetMatchAsync(                       \
      Guid match, CancellationToken token) AFTER;                                             \
  BEFORE Task<ZibboArenaCallResult<List<ZibboArenaRankRow>>> GetRanksAsync(                   \
      Guid match, CancellationToken token) AFTER;

class IZibboArenaTournamentClient {
 public:
  virtual ~IZibboArenaTournamentClient() = default;
  // A call added to the list becomes pure virtual here and a declared override in each class that
  // uses the macro, so each such class must define it as well.
  ZIBBO_ARENA_TOURNAMENT_CALLS(virtual, = 0)
};

class IZibboArenaProfileDirectory {
 public:
  virtual ~IZibboArenaProfileDirectory() = default;
  // The ids are taken by value, because a coroutine may still read them after the caller's own
  // list is gone.
  virtual Task<ZibboArenaCallResult<ZibboArenaProfiles>> GetProfilesAsync(
      std::vector<Guid> userIds, CancellationToken token) = 0;
};

class IZibboArenaUserIdentity {
 public:
  virtual ~IZibboArenaUserIdentity() = default;
  // To be checked before UserId: while it is false, the service treats the user as having no
  // records and counts no win.
  virtual bool IsReady() = 0;
  virtual Guid UserId() = 0;
};

}  // namespace pondero
