/*
 * Carries a credited reward's flight from the level end to the home screen. Hold and Take change
 * the held amount and the pending amount of the flights together, so the two stay equal.
 */
#include "game/flow/level_end/reward_handoff.h"

#include "game/flow/flow_seams.h"

namespace pondero {
namespace LevelEndRewardHandoff {
namespace {

struct Held {
  int amount = 0;
};

}  // namespace

int HeldAmount() { return Global<Held>().amount; }

void Hold(int amount) {
  // Holding 30 while 20 is held first releases the 20, which would otherwise stay pending for
  // good.
  Release();
  if (amount < 1) return;
  Global<Held>().amount = amount;
  Seam<IBulbFlights>().AddPending(amount);
}

int Take() {
  const int amount = std::exchange(Global<Held>().amount, 0);
  if (amount > 0) Seam<IBulbFlights>().ReleasePending(amount);
  return amount;
}

void Release() { Take(); }

}  // namespace LevelEndRewardHandoff

Task<bool> LevelEndRewardFlightStep::HasSomethingToShowAsync(FlowStopContext, CancellationToken) {
  co_return LevelEndRewardHandoff::HeldAmount() > 0;
}

Task<bool> LevelEndRewardFlightStep::ShowAsync(FlowStopContext, CancellationToken) {
  // Taken before the flight, so the same bulbs can't fly twice. The amount may have been released
  // since HasSomethingToShowAsync, hence the second check.
  const int amount = LevelEndRewardHandoff::Take();
  if (amount < 1) co_return false;
  co_await Seam<IBulbFlights>().FlyFromScreenCenter(amount);
  co_return true;
}

}  // namespace pondero
