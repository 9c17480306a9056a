#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

// The read model that every part of the quest receives: immutable records, rebuilt for each
// answer of the event service.
namespace pondero {

// Where the stored run is; as an entry state, what the player may do at the snapshot's moment.
enum class ZibboQuestEventState : int32_t {
  Unavailable = 0,
  Available = 1,
  Active = 2,
  Cooldown = 3,
  RewardReady = 4,
  RewardClaimed = 5,
  UnavailableUntilDailyWindow = 6,
};
using ZibboQuestEntryState = ZibboQuestEventState;

enum class ZibboQuestRunEndReason : int32_t { None = 0, Failed = 1, Expired = 2, Completed = 3 };
enum class ZibboQuestParticipantStatus : int32_t { Active = 0, Eliminated = 1, Winner = 2 };
enum class ZibboQuestLevelResultType : int32_t { Passed = 0, Failed = 1 };
enum class ZibboQuestFlowAction : int32_t {
  None = 0,
  ShowStart = 1,
  ShowBoard = 2,
  StartCoreLevel = 3,
  ShowCooldown = 4,
  ShowReward = 5,
  ShowUnavailableUntilDailyWindow = 6,
};
enum class ZibboQuestAnalyticsFailReason : int32_t {
  Unknown = 0,
  LevelFailed = 1,
  BackQuit = 2,
  Expired = 3,
  AppClosedInFail = 4,
};

// "player_avatar_07": the player-profile catalogue's id of an avatar.
std::string ZibboQuestAvatarId(int avatarIndex);

struct ZibboQuestParticipantProfile {
  // A blank id reads "unknown", a blank name "Player", a negative avatar 0.
  ZibboQuestParticipantProfile(std::string participantId, std::string nickname, int avatarIndex);

  std::string ParticipantId, Nickname;
  int AvatarIndex = 0;
  std::string AvatarId() const { return ZibboQuestAvatarId(AvatarIndex); }
};

struct ZibboQuestParticipant {
  ZibboQuestParticipantProfile Profile;
  bool IsLocalPlayer = false;
  int CurrentStep = 0;
  ZibboQuestParticipantStatus Status = ZibboQuestParticipantStatus::Active;
  std::optional<int> EliminatedStep;
  bool AdvancedInLatestTransition = false;
  bool EliminatedInLatestTransition = false;

  const std::string& ParticipantId() const { return Profile.ParticipantId; }
  bool IsSuccessful() const { return Status != ZibboQuestParticipantStatus::Eliminated; }
};

// What the latest level result changed on the tower.
struct ZibboQuestTransition {
  std::optional<int> PreviousStep, NewStep, DestroyedStep;
  List<std::string> AdvancedParticipantIds, EliminatedParticipantIds;
  bool LocalPlayerAdvanced = false;
};

struct ZibboQuestReward {
  ZibboQuestReward(int poolBulbs, int winnerCount, int playerShareBulbs, bool isClaimed,
                   List<ZibboQuestParticipantProfile> coWinnerProfiles);

  int PoolBulbs = 0, WinnerCount = 1, PlayerShareBulbs = 0;
  bool IsClaimed = false;
  List<ZibboQuestParticipantProfile> CoWinnerProfiles;
};

struct ZibboQuestSnapshot {
  ZibboQuestEventState State = ZibboQuestEventState::Unavailable;
  ZibboQuestEntryState EntryState = ZibboQuestEntryState::Unavailable;
  ZibboQuestRunEndReason RunEndReason = ZibboQuestRunEndReason::None;
  std::string RunId;
  int TotalSteps = 0, TotalParticipants = 0, SelectedWinnerCount = 0, PoolBulbs = 0;
  int LocalPlayerStep = 0, PlayersRemaining = 0;
  DateTime GeneratedAtUtc;
  std::optional<DateTime> RunStartedAtUtc, DailyWindowStartUtc, RunEndsAtUtc, CooldownEndsAtUtc,
      CompletedAtUtc, NextDailyAvailableAtUtc, NextEligibleRunAtUtc;
  List<ZibboQuestParticipant> Participants;
  std::optional<ZibboQuestReward> Reward;
  ZibboQuestTransition LatestTransition;
  std::string LastPlayedTransitionKey;
  bool IsNextRunAfterClosedDays = false;

  // Negative counts become 0. Build snapshots only through this.
  void Normalize();
  const ZibboQuestParticipant* LocalParticipant() const;
};

// Snapshots are shared, never changed: a newer state is a new snapshot.
using ZibboQuestSnapshotPtr = std::shared_ptr<const ZibboQuestSnapshot>;

struct ZibboQuestFlowDecision {
  ZibboQuestFlowDecision(ZibboQuestFlowAction action, ZibboQuestSnapshotPtr snapshot);
  ZibboQuestFlowAction Action;
  ZibboQuestSnapshotPtr Snapshot;  // Never null.
};

struct ZibboQuestRewardClaimResult {
  ZibboQuestRewardClaimResult(ZibboQuestSnapshotPtr snapshot, int grantedBulbs,
                              bool wasAlreadyClaimed);
  ZibboQuestSnapshotPtr Snapshot;  // Never null.
  int GrantedBulbs = 0;
  bool WasAlreadyClaimed = false;
};

namespace ZibboQuestSnapshotPolicy {
// The player's own run has just been lost: a cooldown after a fail or an expiry.
bool IsTerminalFailure(const ZibboQuestSnapshot* snapshot);
bool ShouldRevealBoardButtonsAfterTransition(const ZibboQuestSnapshot* snapshot);
bool ShouldRefreshParticipantsAfterTransition(const ZibboQuestSnapshot* snapshot);
}  // namespace ZibboQuestSnapshotPolicy

// Names one transition of one run, so that the board plays it once: "R|2|3|2|A,B|C|1".
namespace ZibboQuestTransitionPlaybackKey {
std::string Build(const ZibboQuestSnapshot* snapshot);
std::string Build(const std::string& runId, const ZibboQuestTransition& transition);
// Any step, or any id: the key's own test. The board's view state has a test of its own.
bool HasTransitionData(const ZibboQuestTransition& transition);
bool Matches(const std::string& left, const std::string& right);
}  // namespace ZibboQuestTransitionPlaybackKey

}  // namespace pondero
