/*
 * Turns raw values into the quest's read models and answers questions about them. Constructors and
 * Normalize replace blank text and raise low numbers, and the two results that carry a snapshot
 * refuse a null one. The policy functions read a snapshot's state to steer what follows a
 * transition, while the playback key condenses a run id and its transition into text that Matches
 * compares.
 */
#include "game/quest/model/quest_state.h"

#include <fmt/ranges.h>

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace pondero {

std::string ZibboQuestAvatarId(int avatarIndex) {
  // Two digits are a minimum width: 7 gives "player_avatar_07", 123 gives "player_avatar_123" and
  // -4 gives "player_avatar_00".
  return fmt::format("player_avatar_{:02}", std::max(0, avatarIndex));
}

ZibboQuestParticipantProfile::ZibboQuestParticipantProfile(std::string participantId,
                                                           std::string nickname, int avatarIndex)
    : ParticipantId(IsBlank(participantId) ? "unknown" : std::move(participantId)),
      Nickname(IsBlank(nickname) ? "Player" : std::move(nickname)),
      AvatarIndex(std::max(0, avatarIndex)) {}

// The winner count is at least 1, while both bulb amounts may be 0. The share is taken as given,
// not derived from the pool.
ZibboQuestReward::ZibboQuestReward(int poolBulbs, int winnerCount, int playerShareBulbs,
                                   bool isClaimed,
                                   List<ZibboQuestParticipantProfile> coWinnerProfiles)
    : PoolBulbs(std::max(0, poolBulbs)),
      WinnerCount(std::max(1, winnerCount)),
      PlayerShareBulbs(std::max(0, playerShareBulbs)),
      IsClaimed(isClaimed),
      CoWinnerProfiles(std::move(coWinnerProfiles)) {}

void ZibboQuestSnapshot::Normalize() {
  for (int* count : {&TotalSteps, &TotalParticipants, &SelectedWinnerCount, &PoolBulbs,
                     &LocalPlayerStep, &PlayersRemaining})
    *count = std::max(0, *count);
}

const ZibboQuestParticipant* ZibboQuestSnapshot::LocalParticipant() const {
  // The first flagged participant wins. The pointer leads into Participants, so it holds only
  // while the snapshot lives and that list is unchanged.
  for (const ZibboQuestParticipant& participant : Participants)
    if (participant.IsLocalPlayer) return &participant;
  return nullptr;
}

ZibboQuestFlowDecision::ZibboQuestFlowDecision(ZibboQuestFlowAction action,
                                               ZibboQuestSnapshotPtr snapshot)
    : Action(action), Snapshot(std::move(snapshot)) {
  // Tests the member, because the parameter has been moved from and is null by now.
  if (!Snapshot) throw ArgumentError("snapshot");
}

ZibboQuestRewardClaimResult::ZibboQuestRewardClaimResult(ZibboQuestSnapshotPtr snapshot,
                                                         int grantedBulbs, bool wasAlreadyClaimed)
    : Snapshot(std::move(snapshot)),
      GrantedBulbs(std::max(0, grantedBulbs)),
      WasAlreadyClaimed(wasAlreadyClaimed) {
  if (!Snapshot) throw ArgumentError("snapshot");
}

namespace ZibboQuestSnapshotPolicy {

bool IsTerminalFailure(const ZibboQuestSnapshot* snapshot) {
  // A cooldown after a completed run doesn't count, nor does a failed run once the entry state is
  // no longer Cooldown.
  return snapshot && snapshot->EntryState == ZibboQuestEntryState::Cooldown &&
         (snapshot->RunEndReason == ZibboQuestRunEndReason::Failed ||
          snapshot->RunEndReason == ZibboQuestRunEndReason::Expired);
}

bool ShouldRevealBoardButtonsAfterTransition(const ZibboQuestSnapshot* snapshot) {
  return snapshot && snapshot->EntryState == ZibboQuestEntryState::Active;
}

bool ShouldRefreshParticipantsAfterTransition(const ZibboQuestSnapshot* snapshot) {
  // A null snapshot is no terminal failure, so the answer for it is true, unlike the button test
  // above.
  return !IsTerminalFailure(snapshot);
}

}  // namespace ZibboQuestSnapshotPolicy

namespace ZibboQuestTransitionPlaybackKey {
namespace {

// A missing step reads "-", which keeps it apart from step 0.
std::string Step(const std::optional<int>& step) { return step ? std::to_string(*step) : "-"; }

}  // namespace

std::string Build(const ZibboQuestSnapshot* snapshot) {
  return snapshot ? Build(snapshot->RunId, snapshot->LatestTransition) : "";
}

std::string Build(const std::string& runId, const ZibboQuestTransition& transition) {
  if (IsBlank(runId) || !HasTransitionData(transition)) return "";
  // Ids are joined in list order, so "A,B" and "B,A" make different keys. Changing the field order
  // or separators makes keys built earlier stop matching.
  return fmt::format("{}|{}|{}|{}|{}|{}|{}", runId, Step(transition.PreviousStep),
                     Step(transition.NewStep), Step(transition.DestroyedStep),
                     fmt::join(transition.AdvancedParticipantIds, ","),
                     fmt::join(transition.EliminatedParticipantIds, ","),
                     transition.LocalPlayerAdvanced ? "1" : "0");
}

bool HasTransitionData(const ZibboQuestTransition& transition) {
  // A step of 0 counts, since only presence is tested; LocalPlayerAdvanced alone doesn't.
  return transition.PreviousStep || transition.NewStep || transition.DestroyedStep ||
         !transition.AdvancedParticipantIds.empty() || !transition.EliminatedParticipantIds.empty();
}

bool Matches(const std::string& left, const std::string& right) {
  // Two blank keys don't match: blank stands for no transition.
  return !IsBlank(left) && left == right;
}

}  // namespace ZibboQuestTransitionPlaybackKey

}  // namespace pondero
