#pragma once

#include <climits>
#include <optional>

#include "game/quest/model/quest_state.h"

// What the board shows of one snapshot in one phase: the steps that stand, and at most twenty
// avatars in their roles. A domain step is the run's (0 the foot, TotalSteps the top); a visual
// step indexes the drawn column, which has one step fewer: the top is the prize above it, and -1
// is the ground below.
namespace pondero {

enum class ZibboQuestBoardRenderPhase { Settled = 0, TransitionStart = 1 };
enum class ZibboQuestBoardParticipantRole {
  LocalPlayer = 0,
  ActiveCluster = 1,
  EliminatedRepresentative = 2,
  LocalPlayerEliminated = 3,
};

struct ZibboQuestBoardStepState {
  int StepIndex = 0;
  bool IsCompleted = false, IsCurrent = false, IsDestroyed = false, IsVisible = false;
};

struct ZibboQuestBoardParticipantState {
  ZibboQuestBoardParticipantState(ZibboQuestParticipant participant,
                                  ZibboQuestBoardParticipantRole role, int targetStep,
                                  int clusterIndex)
      : Participant(std::move(participant)),
        Role(role),
        TargetStep(std::max(-1, targetStep)),
        ClusterIndex(std::max(0, clusterIndex)) {}
  ZibboQuestParticipant Participant;
  ZibboQuestBoardParticipantRole Role;
  int TargetStep, ClusterIndex;
};

class ZibboQuestBoardViewState {
 public:
  static constexpr int MaxActiveClusterParticipants = 14;
  static constexpr int MaxEliminatedParticipants = 5;

  static ZibboQuestBoardViewState Create(const ZibboQuestSnapshot& snapshot,
                                         ZibboQuestBoardRenderPhase phase);

  static int DomainStepToVisualStep(int domainStep, int totalSteps, int visualStepCount,
                                    bool allowRewardTarget);
  static int DomainStepToVisualStep(int domainStep, int visualStepCount) {
    return DomainStepToVisualStep(domainStep, INT_MAX, visualStepCount, false);
  }
  static int ResolveVisualStepCount(int totalSteps) { return std::max(1, totalSteps - 1); }
  static std::optional<int> ResolveDestroyedVisualStep(const ZibboQuestTransition& transition,
                                                       int visualStepCount);
  // Also a flag alone counts here, unlike for the playback key.
  static bool HasTransitionData(const ZibboQuestTransition& transition);
  static bool IsTerminalLocalFail(const ZibboQuestSnapshot& snapshot,
                                  const ZibboQuestParticipant* local);

  int TotalSteps = 1, LocalPlayerVisualStep = -1, PoolBulbs = 0;
  List<ZibboQuestBoardStepState> Steps;
  List<ZibboQuestBoardParticipantState> Participants;
  bool HasTransition = false;
  std::optional<int> DestroyedStep;
  ZibboQuestBoardRenderPhase RenderPhase = ZibboQuestBoardRenderPhase::Settled;
};

}  // namespace pondero
