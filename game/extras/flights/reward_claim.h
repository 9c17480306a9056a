#pragma once

#include <functional>
#include <optional>

#include "engine/base/disposable.h"
#include "game/economy/rewards/event_reward.h"
#include "game/extras/flights/home_reward_flights.h"

namespace pondero {

// How a popup pays a prize and flies it home, so that a stop between any two steps loses nothing
// and pays nothing twice: the bulbs are held off the counter, the prize is paid, the popup closes,
// the items fly one after another, and the bulbs are let go as theirs takes off.
struct RewardClaim {
  IHomeRewardFlights& flights;
  std::function<Disposable()> holdHome;  // No stop starts on the home screen meanwhile.
  std::function<Task<>(double seconds)> delayUnscaled;
  List<std::string> flightOrder;  // Kinds; the others do not fly.
  double staggerSeconds = 0;
  // What was paid, or nothing when nothing was.
  std::function<std::optional<List<EventRewardItem>>()> pay;
  AsyncFn<void()> closeAsync;
  std::function<RewardFlightSource(std::string_view kind)> sourceOf;

  static int AmountOf(const List<EventRewardItem>& items, std::string_view kind);

  // True once paid and flown. `owed` is what the prize should pay, to hold its bulbs.
  Task<bool> RunAsync(List<EventRewardItem> owed);
};

}  // namespace pondero
