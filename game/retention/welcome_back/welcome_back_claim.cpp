/*
 * Carries out the claim of a welcome-back gift. ClaimAsync sets up a RewardClaim with the payment,
 * the closing of the popup and the starting points of the flights, and awaits it. Payment goes
 * through Pay, which asks the ledger to deliver and yields items only for a fresh delivery. The
 * ledger entry is acknowledged last, once the whole run has succeeded.
 */
#include "game/retention/welcome_back/welcome_back_claim.h"

#include "engine/base/log.h"
#include "game/retention/welcome_back/welcome_back_service.h"

namespace pondero {

const List<std::string>& WelcomeBackClaim::FlightOrder() {
  // These are item kinds, in the order given to RewardClaim as its flight order.
  static const List<std::string> order{"bulb", "hint",         "super_hint",
                                       "skip", "eternal_life", "ad_free"};
  return order;
}

WelcomeBackClaim::WelcomeBackClaim(EventRewardService* rewards,
                                   std::shared_ptr<IHomeRewardFlights> flights,
                                   std::function<Disposable()> holdHome,
                                   std::function<Task<>(double)> delayUnscaledAsync,
                                   std::shared_ptr<IWelcomeBackAnalyticsSink> sink)
    : _rewards(rewards),
      _flights(std::move(flights)),
      _holdHome(std::move(holdHome)),
      _delayUnscaledAsync(std::move(delayUnscaledAsync)),
      _sink(std::move(sink)) {
  if (!_rewards) throw ArgumentError("rewards");
  if (!_flights) throw ArgumentError("flights");
  if (!_holdHome) throw ArgumentError("holdHome");
  if (!_delayUnscaledAsync) throw ArgumentError("delayUnscaledAsync");
  if (!_sink) throw ArgumentError("sink");
}

// Returns the items only when this very call delivered them. An exception or any other status
// gives nullopt, so the caller neither reports a claim nor has items to fly.
std::optional<List<EventRewardItem>> WelcomeBackClaim::Pay(const std::string& rewardId) {
  std::optional<EventRewardDelivery> delivery;
  try {
    delivery = _rewards->Deliver(WelcomeBackService::EVENT_ID, rewardId);
  } catch (const std::exception& error) {
    Log::Error("Welcome Back gift '{}' was not delivered: {}", rewardId, error.what());
    return std::nullopt;
  }
  if (delivery->Status == EventRewardDeliveryStatus::Delivered) return delivery->Items;
  if (delivery->Status == EventRewardDeliveryStatus::AlreadyDelivered) {
    // An earlier call paid this gift but its entry is still in the ledger. Acknowledging it here
    // clears the entry without paying twice.
    _rewards->Acknowledge(WelcomeBackService::EVENT_ID, rewardId);
  } else {
    Log::Error("Welcome Back gift '{}' was not delivered ({}); nothing flies.", rewardId,
               EnumName(delivery->Status));
  }
  return std::nullopt;
}

Task<bool> WelcomeBackClaim::ClaimAsync(
    PendingEventReward reward, std::map<std::string, RewardFlightSource> sources,
    AsyncFn<void()> closeAsync, std::function<std::optional<WelcomeBackRecord>()> readRecord,
    std::function<int()> readLevelNo) {
  if (!closeAsync) throw ArgumentError("closeAsync");
  if (!readRecord) throw ArgumentError("readRecord");
  if (!readLevelNo) throw ArgumentError("readLevelNo");
  // The lambdas below refer to this coroutine's parameters and members. That holds because the
  // claim is awaited in this same coroutine, whose frame keeps the parameters until it returns;
  // the claim must not outlive it.
  RewardClaim claim{
      .flights = *_flights,
      .holdHome = _holdHome,
      .delayUnscaled = _delayUnscaledAsync,
      .flightOrder = FlightOrder(),
      .staggerSeconds = FLIGHT_STAGGER_SECONDS,
      // Told as the grant is made: the game may close while the gift still flies.
      .pay =
          [&, id = reward.RewardId] {
            std::optional<List<EventRewardItem>> paid = Pay(id);
            // Sent only for a fresh delivery, so a repeated claim of the same gift is not counted
            // again. The record and level are read now, not when the claim was set up.
            if (paid) {
              _sink->Send(WelcomeBackAnalytics::EVENT_NAME,
                          WelcomeBackAnalytics::BuildFromRecord(WelcomeBackAnalytics::STATE_CLAIMED,
                                                                readRecord(), readLevelNo()));
            }
            return paid;
          },
      .closeAsync = closeAsync,
      .sourceOf =
          [&sources](std::string_view kind) {
            // A kind with no known place on the popup starts from the screen centre.
            const auto source = sources.find(std::string(kind));
            return source != sources.end() ? source->second
                                           : RewardFlightSource::ScreenCenter(false);
          }};
  // Leaving early skips the acknowledgement below, so an undelivered gift stays in the ledger and
  // can be claimed later.
  if (!co_await claim.RunAsync(reward.Items)) co_return false;
  _rewards->Acknowledge(WelcomeBackService::EVENT_ID, reward.RewardId);
  co_return true;
}

}  // namespace pondero
