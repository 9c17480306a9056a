#pragma once

#include <functional>
#include <string>

#include "engine/base/disposable.h"
#include "game/extras/flights/home_reward_flights.h"
#include "game/libs/prelude.h"

namespace pondero {

// One paid reward item by the kind name that the ledger and the flights use ("bulb", "skip").
struct CollectedReward {
  std::string Kind;
  int Amount = 0;
};

// How a feature's collect differs from another's.
struct RewardCollectStyle {
  bool AcknowledgeBeforeFlights = true;
  float StaggerSeconds = 0;     // between two flights' starts; 0 starts them together
  List<std::string> KindOrder;  // the kinds that fly, in this order; others do not fly
};

struct RewardCollectSteps {
  int ShownBulbs = 0;                          // held back from the counter until they fly
  std::function<List<CollectedReward>()> Pay;  // throws to say that it stopped short
  std::function<void()> Acknowledge;           // may be empty
  std::function<Task<>()> Close;               // the page goes
  std::function<RewardFlightSource(std::string_view kind)> SourceOf;
  IHomeRewardFlights* Flights = nullptr;  // none: nothing flies and nothing is held
  std::function<Disposable()> HoldHome;   // keeps the home steps waiting while rewards fly
  std::string Owner;                      // for the log
};

// Hold the bulbs, pay, close, fly, release: a reward page's collect. Runs on at once up to the
// closing; its task ends once what was paid has landed. Every hold is released whatever fails.
Task<> CollectRewardsAsync(RewardCollectSteps steps, RewardCollectStyle style);

// Adds paid items up a kind, in the style's order; amounts below 1 are dropped.
List<CollectedReward> GroupForFlights(const List<CollectedReward>& paid,
                                      const List<std::string>& kindOrder);

}  // namespace pondero
