/*
 * Runs a reward page's collect as one coroutine: it holds bulbs, pays, closes the page and then
 * sends one flight a kind. `held` is the thread through it all, the bulbs still to be let go, and
 * it shrinks with each release before the end. A payment that throws leaves `paid` empty, so the
 * page still closes and nothing flies.
 */
#include "game/extras/flights/reward_collect_sequence.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"

namespace pondero {

List<CollectedReward> GroupForFlights(const List<CollectedReward>& paid,
                                      const List<std::string>& kindOrder) {
  List<CollectedReward> groups;
  for (const std::string& kind : kindOrder) {
    // Summed in 64 bits, so that large amounts end at INT32_MAX instead of overflowing. Paid bulb
    // 3, skip 1, bulb 2 in the order bulb, skip gives bulb 5, skip 1. The order must name a kind
    // once, or its whole total flies again.
    int64_t total = 0;
    for (const CollectedReward& item : paid)
      if (item.Kind == kind && item.Amount >= 1) total += item.Amount;
    if (total > 0) groups.push_back({kind, static_cast<int>(std::min<int64_t>(total, INT32_MAX))});
  }
  return groups;
}

namespace {

int BulbsIn(const List<CollectedReward>& paid) {
  int64_t bulbs = 0;
  for (const CollectedReward& item : paid)
    if (item.Kind == "bulb" && item.Amount > 0) bulbs += item.Amount;
  return static_cast<int>(std::min<int64_t>(bulbs, INT32_MAX));
}

Task<> FlyAllAsync(const RewardCollectSteps& steps, const RewardCollectStyle& style,
                   const List<CollectedReward>& paid) {
  std::vector<AnyTask> flights;
  bool first = true;
  for (const CollectedReward& group : GroupForFlights(paid, style.KindOrder)) {
    // The first flight starts without a delay; the exchange makes only the later ones wait.
    if (!std::exchange(first, false) && style.StaggerSeconds > 0)
      co_await DelayRealtime(style.StaggerSeconds);
    flights.push_back(steps.Flights->Fly(group.Kind, group.Amount, steps.SourceOf(group.Kind)));
  }
  co_await WhenAll(std::move(flights));
}

}  // namespace

Task<> CollectRewardsAsync(RewardCollectSteps steps, RewardCollectStyle style) {
  // Without Flights this is 0, and so the `held > 0` tests below also guard the null pointer.
  int held = steps.Flights ? std::max(steps.ShownBulbs, 0) : 0;
  if (held > 0) steps.Flights->HoldBulbs(held);
  List<CollectedReward> paid;
  try {
    paid = steps.Pay();
  } catch (const std::exception& error) {
    Log::Error(
        "{0} failed to claim the rewards; the page closes and the rewards not claimed stay "
        "pending: {1}",
        steps.Owner, error.what());
  }
  // What was shown but not paid never flies: the counter may show it at once.
  const int unpaid = std::max(held - BulbsIn(paid), 0);
  // With 10 shown and 7 paid, 3 go back now and 7 stay held past the closing. With 12 paid,
  // nothing goes back and all 10 stay held.
  if (unpaid > 0) steps.Flights->ReleaseBulbs(unpaid);
  held -= unpaid;
  if (style.AcknowledgeBeforeFlights && steps.Acknowledge) steps.Acknowledge();

  Disposable homeHold;
  // Taken before the page closes, so that no home step can slip in between the closing and the
  // first flight.
  if (steps.Flights && !paid.empty() && steps.HoldHome) homeHold = steps.HoldHome();
  try {
    // A failed close has its own catch because the prize is already paid: its flights must still
    // run.
    try {
      co_await steps.Close();
    } catch (const std::exception& error) {
      Log::Error("{0} failed to close: {1}", steps.Owner, error.what());
    }
    // `held` is zeroed before the call, so a throw from here on cannot release the same bulbs
    // again below.
    if (held > 0) steps.Flights->ReleaseBulbs(std::exchange(held, 0));
    if (steps.Flights) co_await FlyAllAsync(steps, style, paid);
  } catch (const std::exception& error) {
    Log::Error("{0}: the reward flights failed: {1}", steps.Owner, error.what());
  }
  if (held > 0) steps.Flights->ReleaseBulbs(held);
  if (!style.AcknowledgeBeforeFlights && steps.Acknowledge) steps.Acknowledge();
  homeHold.Dispose();
}

}  // namespace pondero
