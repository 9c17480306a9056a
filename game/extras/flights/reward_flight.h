#pragma once

#include "game/extras/flights/reward_flight_handle.h"
#include "game/extras/flights/reward_flight_source.h"
#include "game/extras/flights/reward_kind.h"

namespace pondero {

// Lets the icons of a reward fly to the counter that shows it. Credit the reward first: a flight
// changes only what counters show. Nothing here throws; where nothing flies, the handle is
// finished.
class RewardFlight {
 public:
  static RewardFlightHandle Fly(RewardKind kind, int amount, const RewardFlightSource& from,
                                std::optional<RewardFlightStyleId> style = {}) {
    return Fly(from, {{kind, amount, style}});
  }
  static RewardFlightHandle Fly(const RewardFlightSource& from, const List<RewardGrant>& grants);
  // One icon, to a UI object of the caller's choice. No amount is held back.
  static RewardFlightHandle FlyTo(RewardKind kind, const RewardFlightSource& from,
                                  const Ref<Object>& to,
                                  std::optional<RewardFlightStyleId> style = {});
};

}  // namespace pondero
