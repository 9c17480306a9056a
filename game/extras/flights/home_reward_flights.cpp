/*
 * Maps a reward's id to a flight and its landing place on the home screen. Only bulbs pass their
 * amount on; the others fly as an icon to a fixed object.
 */
#include "game/extras/flights/home_reward_flights.h"

#include "game/economy/boosters/booster_ids.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_pending.h"

namespace pondero {

HomeRewardFlights::HomeRewardFlights(Target playButtonTarget, Target lifeIconTarget)
    : _playButtonTarget(std::move(playButtonTarget)), _lifeIconTarget(std::move(lifeIconTarget)) {
  // An empty function is refused here, rather than failing later when a reward flies.
  if (!_playButtonTarget) throw ArgumentError("playButtonTarget is missing.");
  if (!_lifeIconTarget) throw ArgumentError("lifeIconTarget is missing.");
}

// The flight makes its own hold when it joins, so the caller has to release this one as it calls
// Fly.
void HomeRewardFlights::HoldBulbs(int amount) {
  RewardFlightPending::Add(RewardKind::Bulb, amount);
}

void HomeRewardFlights::ReleaseBulbs(int amount) {
  RewardFlightPending::Release(RewardKind::Bulb, amount);
}

Task<> HomeRewardFlights::Fly(std::string_view kind, int amount, const RewardFlightSource& from) {
  // The target is asked for at the time of the flight, so it may change between flights.
  const auto flyTo = [&](RewardKind icon, const Target& target) {
    return RewardFlight::FlyTo(icon, from, target()).GetTask();
  };
  if (kind == "bulb") return RewardFlight::Fly(RewardKind::Bulb, amount, from).GetTask();
  if (kind == "eternal_life") return flyTo(RewardKind::EternalLife, _lifeIconTarget);
  if (kind == "ad_free") return flyTo(RewardKind::AdFree, _playButtonTarget);
  if (const auto booster = BoosterIds::TryParse(kind))
    return flyTo(RewardKinds::Of(*booster), _playButtonTarget);
  // Already complete, so a caller that awaits it goes straight on.
  return CompletedTask();
}

}  // namespace pondero
