/*
 * Hands each call to the enabled RewardFlightLayer. Having no layer and a throw while starting
 * both end in a finished handle, so a caller can await the result without checking first.
 */
#include "game/extras/flights/reward_flight.h"

#include "game/extras/flights/reward_flight_layer.h"

namespace pondero {
namespace {

RewardFlightHandle OnActiveLayer(const auto& start) {
  try {
    // `start` must run inside the try, since that is what keeps the layer's exceptions from the
    // caller.
    if (const Ref<RewardFlightLayer> layer = RewardFlightLayer::Active()) return start(*layer);
  } catch (const std::exception& error) {
    Log::Error("Reward flight failed to start: {}", error.what());
  }
  return RewardFlightHandle::Completed();
}

}  // namespace

RewardFlightHandle RewardFlight::Fly(const RewardFlightSource& from,
                                     const List<RewardGrant>& grants) {
  return OnActiveLayer([&](RewardFlightLayer& layer) { return layer.Fly(from, grants); });
}

RewardFlightHandle RewardFlight::FlyTo(RewardKind kind, const RewardFlightSource& from,
                                       const Ref<Object>& to,
                                       std::optional<RewardFlightStyleId> style) {
  return OnActiveLayer(
      [&](RewardFlightLayer& layer) { return layer.FlyTo(kind, from, to, style); });
}

}  // namespace pondero
