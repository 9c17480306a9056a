/*
 * Declares the read side of the arena: the copies handed to the screens and the rules that pick
 * the state of its entry. The projection functions find records and turn them into views, while
 * the entry rules reduce configuration, unlock state, event times and joined matches to one
 * ZibboArenaEntryState. FindOpenRecord returns the shared record itself, so a change made through
 * it reaches the store's record; ToView gives a separate copy.
 */
#pragma once

#include <memory>
#include <optional>

#include "game/arena/model/arena_config.h"
#include "game/arena/model/arena_ports.h"
#include "game/arena/model/arena_store.h"
#include "game/economy/event_unlock_rule.h"

namespace pondero {

// How the home screen presents the arena.
enum class ZibboArenaEntryState { Hidden = 0, Locked = 1, Open = 2, Joined = 3, Ended = 4 };
ENUM_NAMES(ZibboArenaEntryState, Hidden, Locked, Open, Joined, Ended)

enum class ZibboArenaBaseCheck {
  Ok,
  Disabled,
  RemoteConfigNotReady,
  NoTournament,
  NotVisible,
  // EvaluateBase gives this only after the other checks have passed, and it is the one failing
  // value for which Present may still show the entry.
  Locked
};
ENUM_NAMES(ZibboArenaBaseCheck, Ok, Disabled, RemoteConfigNotReady, NoTournament, NotVisible,
           Locked)
enum class ZibboArenaNewEntryCheck { Ok, Unknown, NoActiveArena, EntryClosed, ContentEnd };
ENUM_NAMES(ZibboArenaNewEntryCheck, Ok, Unknown, NoActiveArena, EntryClosed, ContentEnd)

class IZibboArenaProgressInfo {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~IZibboArenaProgressInfo() = default;
  virtual int ReachedMainLevelNo() = 0;
  virtual bool IsAllMainLevelsCompleted() = 0;
  virtual int FailSystemStartLevel() = 0;
};

// Left at its defaults, this presents as Open, so a caller has to fill in each condition that
// should prevent that.
struct ZibboArenaPresentationInput {
  bool HasEndedPending = false;
  bool HasOpenRecord = false;
  ZibboArenaBaseCheck Base = ZibboArenaBaseCheck::Ok;
  ZibboArenaNewEntryCheck NewEntry = ZibboArenaNewEntryCheck::Ok;
  // Read only when Base is Locked: without it, a locked arena stays hidden.
  bool IsArenaActiveKnown = false;
};

// A copy of one record for the flow and the screens.
struct ZibboArenaRecordView {
  // ToView fills the members by position. Swapping neighbours of one type, such as MatchId and
  // PlayerId, would still compile but mix up their values.
  Guid MatchId, PlayerId;
  DateTime StartUtc, EndUtc;
  int64_t Score = 0;
  int Streak = 0;
  int NextMultiplier = 0;
  ZibboArenaPathProgress Path;
  ZibboArenaJoinKind JoinKind = ZibboArenaJoinKind::Fresh;
  std::optional<int> FinalRank;
  int64_t FinalScore = 0;
  int GroupSize = 0;
  std::optional<int> LastKnownRank;
  // Shared with the record when it has rules, not copied; otherwise a default set made by ToView.
  ZibboArenaRulesPtr Rules;
  bool IntroShown = false, ResultShown = false;
  std::optional<int> SeenRank;
  std::optional<int64_t> SeenScore;
  // Not optional, unlike in the record: ToView puts the current progress here when none was
  // stored.
  int64_t SeenPathProgress = 0;
};

// What the flow and the screens may know, built afresh on each call and never changed after.
struct ZibboArenaSnapshot {
  ZibboArenaEntryState EntryState = ZibboArenaEntryState::Hidden;
  int LevelToComplete = 0;
  bool IsContentEnd = false;
  std::optional<DateTime> ArenaEndUtc;
  // Held as views, not record pointers, so a score that changes later leaves a snapshot already
  // handed out as it was.
  std::optional<ZibboArenaRecordView> OpenRecord, EndedRecord;
  List<ZibboArenaPendingReward> PendingStepRewards;
  std::optional<ZibboArenaPendingReward> PendingEntryBonus, PendingRankReward;
  List<ZibboArenaPendingReward> PendingEndedRewards;
  std::optional<ZibboArenaLevelResultData> UnshownLevelResult;
  bool TutorialShown = false;
  bool HasUnseenSteps = false;
  bool AutoOpenOnStep = false;
};
using ZibboArenaSnapshotPtr = std::shared_ptr<const ZibboArenaSnapshot>;

namespace ZibboArenaRecordProjection {
// Null stands for no record and gives an empty result, so the outcome of FindOpenRecord can be
// passed on unchecked.
std::optional<ZibboArenaRecordView> ToView(const ZibboArenaRecordData* record);
int64_t PathProgress(const ZibboArenaRecordData& record);
int StepsReached(const ZibboArenaRecordData& record);
// The same text on every device: 32 lower-case hex digits, "_", and the score in plain digits.
std::string ResultKey(const ZibboArenaRecordData& record);
std::optional<ZibboArenaLevelResultData> UnshownLevelResult(
    const List<ZibboArenaRecordPtr>& records, DateTime now);
// The open match: of those not yet over, the latest to start.
ZibboArenaRecordPtr FindOpenRecord(const List<ZibboArenaRecordPtr>& records, DateTime now);
}  // namespace ZibboArenaRecordProjection

namespace ZibboArenaEntryRules {
EventUnlockState UnlockStateFor(const ZibboArenaConfig& config, IZibboArenaProgressInfo& progress);
// The configuration is required although it is a pointer: null throws ArgumentError.
ZibboArenaBaseCheck EvaluateBase(const ZibboArenaConfig* config, bool isTestBuild,
                                 bool remoteConfigInitialized, const EventUnlockState& unlock);
ZibboArenaNewEntryCheck EvaluateNewEntry(const std::optional<ZibboArenaEventInfo>& info,
                                         DateTime now, int entryCloseMinutes, bool contentEnd);
ZibboArenaEntryState Present(const ZibboArenaPresentationInput& input);
// Both progress values have the same type, so their order matters: the current one first, then the
// seen one.
bool HasUnseenSteps(const ZibboArenaRules& rules, int64_t pathProgress, int64_t seenPathProgress,
                    int pendingStepRewards);
}  // namespace ZibboArenaEntryRules

}  // namespace pondero
