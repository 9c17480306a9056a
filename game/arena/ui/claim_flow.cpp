/*
 * Pays a list of reward ids and acknowledges those whose claim did not throw, even when a later
 * one fails. Claim asks the claimer for each id in turn, gathers the items, and hands the ids to
 * Complete, which raises the shared Completed event. ToCollected turns paid items into what the
 * home flights show.
 */
#include "game/arena/ui/claim_flow.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/arena/ui/reward_display.h"

namespace pondero {

CoordinatorZibboArenaRewardClaimer::CoordinatorZibboArenaRewardClaimer()
    : CoordinatorZibboArenaRewardClaimer(std::make_shared<ZibboArenaClaimCoordinator>()) {}

CoordinatorZibboArenaRewardClaimer::CoordinatorZibboArenaRewardClaimer(
    std::shared_ptr<ZibboArenaClaimCoordinator> coordinator)
    : _coordinator(std::move(coordinator)) {
  if (!_coordinator) throw ArgumentError("coordinator");
}

ZibboArenaRewards CoordinatorZibboArenaRewardClaimer::Claim(const std::string& rewardId) {
  return _coordinator->Claim(rewardId).Items;
}

ZibboArenaClaimFlow::ZibboArenaClaimFlow(std::shared_ptr<IZibboArenaRewardClaimer> claimer)
    : _claimer(std::move(claimer)) {
  if (!_claimer) throw ArgumentError("claimer");
}

void ZibboArenaClaimFlow::Claim(const List<std::string>& rewardIds, ZibboArenaRewards& paid) {
  List<std::string> claimed;
  claimed.reserve(rewardIds.size());
  // With ids a, b, c and a throw from b, the items of a are already in `paid`, a is acknowledged
  // below, c is not tried, and the error goes on to the caller.
  try {
    for (const std::string& id : rewardIds) {
      const ZibboArenaRewards items = _claimer->Claim(id);
      paid.insert(paid.end(), items.begin(), items.end());
      // Reached even when the claim paid nothing, so such an id is acknowledged too.
      claimed.push_back(id);
    }
  } catch (...) {
    Complete(claimed);
    throw;
  }
  Complete(claimed);
}

void ZibboArenaClaimFlow::Complete(const List<std::string>& claimed) {
  // Kept until the event is raised: rethrowing at once would hide from listeners the ids
  // acknowledged before the failure.
  std::exception_ptr failure;
  bool any = false;
  for (const std::string& id : claimed) {
    try {
      _claimer->Complete(id);
      any = true;
    } catch (...) {
      failure = std::current_exception();
      break;
    }
  }
  if (any) Completed()();
  if (failure) std::rethrow_exception(failure);
}

namespace {
struct ClaimsCompleted {
  ZibboArenaHandlers event;
};
}  // namespace

ZibboArenaHandlers& ZibboArenaClaimFlow::Completed() { return Global<ClaimsCompleted>().event; }

void ZibboArenaClaimFlow::ClearStaticState() { Completed().Clear(); }

namespace ZibboArenaCollectFlights {

RewardCollectStyle Style() {
  return {.AcknowledgeBeforeFlights = true,
          .StaggerSeconds = 0,
          .KindOrder = List<std::string>({"bulb", "eternal_life", "hint", "super_hint", "skip"})};
}

List<CollectedReward> ToCollected(const ZibboArenaRewards& paid) {
  List<CollectedReward> collected;
  // A kind with no display is left out of the flights only; it has been paid by now.
  for (const ZibboArenaRewardItem& item : paid)
    if (ZibboArenaRewardDisplay::DisplayKindOf(item.Kind))
      collected.push_back({item.Kind, item.Amount});
  return collected;
}

}  // namespace ZibboArenaCollectFlights

}  // namespace pondero
