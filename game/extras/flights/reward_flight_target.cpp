/*
 * Marks UI objects as places where a kind of reward can land, and ranks the possible ones. Targets
 * enter a global list when enabled and leave it when disabled. IsCandidate filters by kind, and
 * Choose picks among candidates described as plain data.
 */
#include "game/extras/flights/reward_flight_target.h"

#include "engine/base/global.h"

namespace pondero {

REGISTER_COMPONENT(RewardFlightTarget);

using Targets = List<Ref<RewardFlightTarget>>;

Ref<RewardFlightTarget> RewardFlightTarget::Attach(const Ref<Object>& host, RewardKind kind,
                                                   const Ref<Object>& landing,
                                                   const Ref<Object>& liftArea) {
  if (!host || !host->Get<Rect>()) {
    Log::Error("Reward flight target {} cannot mark {}: a target needs a rect transform.", kind,
               host ? host->Name() : "a missing object");
    return {};
  }
  // Marking a host again reuses its component and overwrites the earlier kind, landing and lift
  // area.
  const auto target = host->GetOrAdd<RewardFlightTarget>();
  target->_kind = kind;
  target->_landing = landing;
  target->_liftArea = liftArea;
  return target;
}

const Targets& RewardFlightTarget::EnabledTargets() { return Global<Targets>(); }

bool RewardFlightTarget::IsCandidate(const Ref<RewardFlightTarget>& candidate, RewardKind wanted) {
  return candidate && candidate->IsActiveAndEnabled() && candidate->_kind == wanted;
}

Ref<Object> RewardFlightTarget::LiftArea() const {
  // A lift area that does not contain the landing is ignored, and the target's own object is used.
  if (_liftArea && Landing()->IsInside(_liftArea)) return _liftArea;
  return GetObject();
}

void RewardFlightTarget::OnEnable() { Global<Targets>().push_back(this); }
void RewardFlightTarget::OnDisable() { Global<Targets>().Remove(this); }

int RewardFlightTargetChoice::Rank(const RewardFlightCandidate& candidate) {
  if (candidate.InsideActivePopup) return 2;
  return candidate.Covered ? 0 : 1;
}

int RewardFlightTargetChoice::Choose(const List<RewardFlightCandidate>& candidates) {
  const auto merit = [&](int i) {
    // Pairs compare by rank first, so the sorting order only decides within a rank: an uncovered
    // target at order 5 beats a covered one at order 100.
    return std::pair(Rank(candidates[i]), candidates[i].SortingOrder);
  };
  int best = -1;
  for (int i = 0; i < candidates.Count(); ++i) {
    // With `>=` the last of equals wins. An empty list leaves -1.
    if (best < 0 || merit(i) >= merit(best)) best = i;
  }
  return best;
}

}  // namespace pondero
