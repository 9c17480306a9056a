/*
 * Turns a quest snapshot into the plain state the board draws, either as it was when the latest
 * transition began or as it is once settled. Create first converts steps counted from 1 into
 * visual indices from 0, then fills in the steps, then the participants. The two phases differ in
 * where people stand and in who is listed: the start phase puts them back on the previous step and
 * adds those about to fall, while the settled phase leaves the fallen out. The order within each
 * group is fixed by sorting, as the index in the group is stored with each participant.
 */
#include "game/quest/ui/board_view_state.h"

#include <algorithm>

namespace pondero {
namespace {

using Role = ZibboQuestBoardParticipantRole;
using Phase = ZibboQuestBoardRenderPhase;

int ActiveClusterPriority(const ZibboQuestParticipant& participant) {
  return participant.AdvancedInLatestTransition ? 0 : 1;
}

// Those who just advanced come first and ids break ties, so the choice under a cap does not depend
// on the order in the snapshot.
bool ByPriorityThenId(const ZibboQuestParticipant* a, const ZibboQuestParticipant* b) {
  const int pa = ActiveClusterPriority(*a), pb = ActiveClusterPriority(*b);
  return pa != pb ? pa < pb : a->ParticipantId() < b->ParticipantId();
}

}  // namespace

// With 7 steps in all and 6 visual ones, step 3 becomes 2 and step 0 becomes -1. Step 7 becomes 6,
// one past the last index, when the reward is allowed, and is held at 5 when it is not.
int ZibboQuestBoardViewState::DomainStepToVisualStep(int domainStep, int totalSteps,
                                                     int visualStepCount, bool allowRewardTarget) {
  if (domainStep < 1) return -1;
  if (domainStep >= totalSteps && allowRewardTarget) return visualStepCount;
  return std::min(domainStep - 1, visualStepCount - 1);
}

std::optional<int> ZibboQuestBoardViewState::ResolveDestroyedVisualStep(
    const ZibboQuestTransition& transition, int visualStepCount) {
  // Steps count from 1 here, so zero or less means none. With 6 visual steps, step 3 gives index
  // 2, and step 7 gives none because index 6 is not drawn.
  if (!transition.DestroyedStep || *transition.DestroyedStep <= 0) return std::nullopt;
  const int visual = *transition.DestroyedStep - 1;
  if (visual >= visualStepCount) return std::nullopt;
  return visual;
}

// A previous step alone does not count as a transition: somebody must have moved or fallen, or a
// step must have broken.
bool ZibboQuestBoardViewState::HasTransitionData(const ZibboQuestTransition& transition) {
  return transition.LocalPlayerAdvanced || transition.DestroyedStep ||
         !transition.AdvancedParticipantIds.empty() || !transition.EliminatedParticipantIds.empty();
}

bool ZibboQuestBoardViewState::IsTerminalLocalFail(const ZibboQuestSnapshot& snapshot,
                                                   const ZibboQuestParticipant* local) {
  return local && local->EliminatedInLatestTransition &&
         snapshot.EntryState == ZibboQuestEntryState::Cooldown &&
         snapshot.RunEndReason == ZibboQuestRunEndReason::Failed;
}

ZibboQuestBoardViewState ZibboQuestBoardViewState::Create(const ZibboQuestSnapshot& snapshot,
                                                          Phase phase) {
  ZibboQuestBoardViewState view;
  view.RenderPhase = phase;
  // At least 1, which also keeps the clamp of the local step below within a valid range.
  view.TotalSteps = std::max(1, snapshot.TotalSteps);
  view.PoolBulbs = snapshot.PoolBulbs;
  const int visualSteps = ResolveVisualStepCount(view.TotalSteps);
  const ZibboQuestTransition& transition = snapshot.LatestTransition;
  view.DestroyedStep = ResolveDestroyedVisualStep(transition, visualSteps);
  view.HasTransition = HasTransitionData(transition);
  const int localStep = std::clamp(snapshot.LocalPlayerStep, 0, view.TotalSteps);
  // Needs both the start phase and a known previous step; otherwise people are placed by their
  // current steps.
  const bool fromPrevious = phase == Phase::TransitionStart && transition.PreviousStep.has_value();
  const int previousVisual =
      fromPrevious
          ? DomainStepToVisualStep(*transition.PreviousStep, view.TotalSteps, visualSteps, false)
          : -1;
  // A completed run stands on the prize when settled; a transition never starts from it.
  view.LocalPlayerVisualStep =
      fromPrevious ? previousVisual
                   : DomainStepToVisualStep(localStep, view.TotalSteps, visualSteps, true);

  for (int i = 0; i < visualSteps; ++i) {
    ZibboQuestBoardStepState step;
    step.StepIndex = i;
    // For a local step of 4, indices 0 to 2 are completed and index 3 is the one stood on.
    step.IsCompleted = i + 1 < localStep;
    // On the reward the visual step equals the step count, which no index reaches, so no step is
    // current.
    step.IsCurrent = snapshot.EntryState == ZibboQuestEntryState::Active && localStep >= 1 &&
                     i == view.LocalPlayerVisualStep;
    step.IsDestroyed = view.DestroyedStep == i;
    // Before settling, the destroyed step is kept visible even if it is completed, as it still has
    // to shake and fall.
    step.IsVisible = phase == Phase::Settled ? !step.IsCompleted && !step.IsDestroyed
                                             : !step.IsCompleted || step.IsDestroyed;
    view.Steps.push_back(step);
  }
  if (snapshot.Participants.empty()) return view;

  const ZibboQuestParticipant* local = snapshot.LocalParticipant();
  // The opponents who go down with the player on the fail that ended the run.
  List<const ZibboQuestParticipant*> terminal;
  if (IsTerminalLocalFail(snapshot, local)) {
    for (const ZibboQuestParticipant& participant : snapshot.Participants)
      if (!participant.IsLocalPlayer && participant.IsSuccessful())
        terminal.push_back(&participant);
    std::ranges::stable_sort(terminal, ByPriorityThenId);
    // Opponents cut off by this cap are no longer terminal, so they are treated as part of the
    // active cluster below.
    if (terminal.Count() > MaxEliminatedParticipants) terminal.resize(MaxEliminatedParticipants);
  }
  const auto isTerminal = [&](const ZibboQuestParticipant& p) {
    // Compares addresses, which works because both lists point at the elements of the same
    // snapshot.
    return std::ranges::find(terminal, &p) != terminal.end();
  };

  // Kept aside so that an eliminated local player is listed after the cluster and before the other
  // fallen. Once settled, an eliminated player is not listed at all.
  std::optional<ZibboQuestBoardParticipantState> heldBackLocal;
  if (local) {
    if (phase == Phase::TransitionStart && local->EliminatedInLatestTransition) {
      heldBackLocal.emplace(*local, Role::LocalPlayerEliminated,
                            view.DestroyedStep.value_or(view.LocalPlayerVisualStep), 0);
    } else if (local->IsSuccessful()) {
      view.Participants.emplace_back(*local, Role::LocalPlayer, view.LocalPlayerVisualStep, 0);
    }
  }

  List<const ZibboQuestParticipant*> cluster;
  for (const ZibboQuestParticipant& participant : snapshot.Participants)
    if (!participant.IsLocalPlayer && participant.IsSuccessful() && !isTerminal(participant))
      cluster.push_back(&participant);
  std::ranges::stable_sort(cluster, ByPriorityThenId);
  for (int k = 0; k < std::min<int>(cluster.Count(), MaxActiveClusterParticipants); ++k) {
    // At the start the whole cluster stands on the previous step, so that those who advanced have
    // somewhere to climb from.
    const int target = fromPrevious ? previousVisual
                                    : DomainStepToVisualStep(cluster[k]->CurrentStep,
                                                             view.TotalSteps, visualSteps, true);
    view.Participants.emplace_back(*cluster[k], Role::ActiveCluster, target, k);
  }
  if (phase != Phase::TransitionStart) return view;

  if (heldBackLocal) view.Participants.push_back(*heldBackLocal);
  // When the run has just ended in a fail, the chosen opponents take the place of the eliminated
  // ones; the two groups are not mixed.
  List<const ZibboQuestParticipant*> fallen = terminal;
  if (terminal.empty()) {
    for (const ZibboQuestParticipant& participant : snapshot.Participants)
      if (!participant.IsLocalPlayer && participant.EliminatedInLatestTransition)
        fallen.push_back(&participant);
    std::ranges::stable_sort(fallen, {}, [](const auto* p) { return p->ParticipantId(); });
  }
  for (int k = 0; k < std::min<int>(fallen.Count(), MaxEliminatedParticipants); ++k) {
    const ZibboQuestParticipant& participant = *fallen[k];
    // The broken step decides where the fallen stand, then the previous step, then the
    // participant's own elimination step. The local player's step is used when none of these is
    // known.
    int target = view.LocalPlayerVisualStep;
    if (view.DestroyedStep) {
      target = *view.DestroyedStep;
    } else if (transition.PreviousStep) {
      target = previousVisual;
    } else if (participant.EliminatedStep) {
      target = DomainStepToVisualStep(*participant.EliminatedStep, visualSteps);
    }
    view.Participants.emplace_back(participant, Role::EliminatedRepresentative, target, k);
  }
  return view;
}

}  // namespace pondero
