/*
 * Declares test doubles for the arena's ports: a tournament server, a clock, a profile directory
 * and a user identity. Time and the calling user come in as functions, so a test can wire the
 * server to the same clock it moves. The public switches and counters let a test cause failures
 * and check what was called.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_ports.h"
#include "platform/services/tournament/tournament_rules.h"

namespace pondero {

// Derives from the rules, so the settings can be passed as they are to the rule functions; the
// added id is the one that calls must name.
struct FakeZibboArenaServerSettings : platform::tournament::TournamentRules {
  Guid TournamentId;
};

enum class FakeZibboArenaCall {
  EventInfo,
  NextEvent,
  Schedule,
  ActivePlayer,
  Join,
  Submit,
  Match,
  Ranks
};
// The first two leave the state unchanged and look the same to the caller. TimeoutAfterApply runs
// the operation but reports no connection, and Reject answers with a rejection without running it.
enum class FakeZibboArenaFault { NoConnection, TimeoutBeforeApply, TimeoutAfterApply, Reject };

// An in-memory tournament server under the same rules as the local service, with switches for
// outages and faults. For tests: the game composes the real client.
class FakeZibboArenaTournamentServer final : public IZibboArenaTournamentClient {
 public:
  FakeZibboArenaTournamentServer(FakeZibboArenaServerSettings settings,
                                 std::function<DateTime()> serverNow,
                                 std::function<Guid()> callingUserId);

  ZIBBO_ARENA_TOURNAMENT_CALLS(, override)

  void FailNext(FakeZibboArenaCall call, FakeZibboArenaFault fault);
  int CallCount(FakeZibboArenaCall call) const;
  Guid JoinAs(Guid user);
  void SetScore(Guid player, int64_t score);
  int64_t ScoreOf(Guid player) const;
  Guid MatchOf(Guid player) const;
  DateTime GroupEndOf(Guid player) const;
  std::optional<Guid> OpenMatchOf(Guid user) const;

  // Stays in force until a test clears it, unlike a queued fault, which is used up by one call.
  bool IsOffline = false;
  // May be left empty; it is checked before it is called.
  std::function<void(Guid, int64_t)> OnSubmitReceived;

 private:
  // The players are kept in the order they joined, which decides between players that rank level.
  // The end time is exclusive.
  struct Group {
    Guid id;
    DateTime start, end;
    List<Guid> players;
  };
  // Points to its group by id, so the group's times are looked up when needed and are not copied
  // here.
  struct Player {
    Guid id, user, group;
    int64_t score = 0;
    DateTime updatedAt;
  };

  // Defined in the source file, so it can be instantiated only there.
  template <class T, class Apply>
  Task<ZibboArenaCallResult<T>> Handle(FakeZibboArenaCall call, const CancellationToken& token,
                                       Apply apply);
  template <class T>
  static ZibboArenaCallResult<T> Refuse(
      std::string message, ZibboArenaRejection why = ZibboArenaRejection::Unspecified) {
    return ZibboArenaCallResult<T>::Rejected(why, std::move(message));
  }
  ZibboArenaServerPlayer ToServerPlayer(const Player& player, DateTime now) const;
  const Player* OpenPlayerOf(Guid user, DateTime now) const;
  const Player& Require(Guid player) const;
  Guid Join(Guid user, DateTime now);

  FakeZibboArenaServerSettings _settings;
  std::function<DateTime()> _serverNow;
  std::function<Guid()> _callingUserId;
  // Entries are added but never erased, so an id handed out once stays known after its group has
  // ended.
  std::map<Guid, Player> _players;
  std::map<Guid, Group> _groups;
  // Maps the start of a window to the group that still takes players; groups it replaced remain in
  // _groups.
  std::map<DateTime, Guid> _newestGroupOfWindow;
  std::map<FakeZibboArenaCall, int> _calls;
  // One queue for each kind of call, so a fault queued for Submit does not touch a Join made
  // before it.
  std::map<FakeZibboArenaCall, std::deque<FakeZibboArenaFault>> _faults;
};

// A clock that the tests move: the device's time and an offset.
class FakeZibboArenaClock final : public IZibboArenaClock {
 public:
  explicit FakeZibboArenaClock(std::function<DateTime()> deviceNow)
      : _deviceNow(std::move(deviceNow)) {}
  // Computed on each reading, so the clock keeps running with the device function between moves.
  DateTime UtcNow() override { return _deviceNow() + Offset; }
  bool IsTrusted() override { return true; }
  // Ignores the time it is given, so only the device function and Offset decide what the clock
  // reads.
  void Observe(DateTime) override {}
  void Advance(TimeSpan by);
  void JumpTo(DateTime when);
  TimeSpan Offset;

 private:
  std::function<DateTime()> _deviceNow;
};

// Answers from the profiles a test has set and, like the server, can simulate an outage or one
// failed call.
class FakeZibboArenaProfileDirectory final : public IZibboArenaProfileDirectory {
 public:
  static constexpr int MAX_USER_IDS_PER_REQUEST = 50;
  void Set(Guid user, std::string displayName, int avatarIndex);
  Task<ZibboArenaCallResult<ZibboArenaProfiles>> GetProfilesAsync(std::vector<Guid> userIds,
                                                                  CancellationToken token) override;
  bool FailNextCall = false;
  bool IsOffline = false;
  // Counts failed and rejected requests too, but not those already cancelled.
  int Calls = 0;

 private:
  ZibboArenaProfiles _profiles;
};

class FixedZibboArenaUserIdentity final : public IZibboArenaUserIdentity {
 public:
  explicit FixedZibboArenaUserIdentity(Guid user) : _user(user) {}
  bool IsReady() override { return true; }
  Guid UserId() override { return _user; }

 private:
  Guid _user;
};

}  // namespace pondero
