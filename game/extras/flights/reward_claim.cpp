/*
 * Pays out a claim, closes its view and flies the paid rewards one after another. Bulbs are held
 * before the payment, so the counter does not jump ahead of their flight.
 */
#include "game/extras/flights/reward_claim.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"

namespace pondero {

int RewardClaim::AmountOf(const List<EventRewardItem>& items, std::string_view kind) {
  int amount = 0;
  for (const EventRewardItem& item : items) {
    if (item.Kind == kind) amount += item.Amount;
  }
  return amount;
}

Task<bool> RewardClaim::RunAsync(List<EventRewardItem> owed) {
  int heldBulbs = AmountOf(owed, "bulb");
  if (heldBulbs > 0) flights.HoldBulbs(heldBulbs);
  // The exchange to 0 makes later calls harmless, so every path may release.
  const auto release = [&] {
    if (heldBulbs > 0) flights.ReleaseBulbs(std::exchange(heldBulbs, 0));
  };
  Disposable homeHold;
  bool isClosing = false;
  std::exception_ptr failure;
  try {
    const std::optional<List<EventRewardItem>> paid = pay();
    if (!paid) {
      release();
      isClosing = true;
      co_await closeAsync();
      co_return false;
    }
    homeHold = holdHome();
    // Set before the wait, so a close that fails is not tried again below.
    isClosing = true;
    co_await closeAsync();
    std::vector<AnyTask> landings;
    for (const std::string& kind : flightOrder) {
      const int amount = AmountOf(*paid, kind);
      if (amount < 1) continue;
      if (!landings.empty()) co_await delayUnscaled(staggerSeconds);
      // Released right before Fly, which takes over with its own hold.
      if (kind == "bulb") release();
      landings.push_back(flights.Fly(kind, amount, sourceOf(kind)));
    }
    co_await WhenAll(std::move(landings));
    release();
    homeHold.Dispose();
    co_return true;
  } catch (...) {
    // A handler cannot co_await, so the error is carried out of it and thrown again after the
    // cleanup.
    failure = std::current_exception();
  }
  homeHold.Dispose();
  release();
  if (!isClosing) {
    try {
      co_await closeAsync();
    } catch (const std::exception& error) {
      Log::Exception(error);
    }
  }
  std::rethrow_exception(failure);
}

}  // namespace pondero
