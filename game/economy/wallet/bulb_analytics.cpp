/*
 * Builds and sends the analytics events for bulbs earned and spent, on calls from EconomyManager.
 * Level lookup and sending run inside Guarded, so that their exceptions do not break off a wallet
 * operation. Earned events pass through IBulbAnalyticsSink, while spent ones go straight to
 * FirebaseEventManager.
 */
#include "game/economy/wallet/bulb_analytics.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/config/analytics/event_values.h"
#include "game/economy/economy_seams.h"

namespace pondero {

using namespace EventValues;

std::optional<int> BulbAnalytics::ReadReachedLevelNo() {
  return Seam<IEconomyLevels>().ReachedMainLevelNo();
}

void BulbAnalytics::SendEarned(std::string_view source, std::string_view detail, int amount,
                               int balance,
                               const std::function<std::optional<int>()>& readReachedLevelNo) {
  std::optional<int> reached;
  // Guarded apart from the sending: if this read throws, reached stays empty and the event goes
  // out without that parameter.
  Guarded([&] { reached = readReachedLevelNo(); });
  Guarded([&] {
    ICurrentLevel& level = Seam<ICurrentLevel>();
    Seam<IBulbAnalyticsSink>().SendEvent(
        EARNED_EVENT_NAME, BuildEarnedParameters(source, detail, amount, balance, level.LevelNo(),
                                                 level.LevelID(), reached));
  });
}

void BulbAnalytics::SendSpent(std::string_view source, int amount) {
  Guarded([&] {
    ICurrentLevel& level = Seam<ICurrentLevel>();
    FirebaseEventManager::SendEvent("c_spend_bulb", {{"level_no", Level(level.LevelNo())},
                                                     {"level_id", level.LevelID()},
                                                     {"source", OrUnknown(source)},
                                                     {"amount", amount}});
  });
}

EventParameters BulbAnalytics::BuildEarnedParameters(std::string_view source,
                                                     std::string_view detail, int amount,
                                                     int balance, int levelNo,
                                                     std::string_view levelId,
                                                     std::optional<int> reachedLevelNo) {
  // Optional values are left out, not sent empty. A credit of 50 that brings the balance to 150,
  // with no detail and no reached level, yields five parameters: source, amount, balance, level_no
  // and level_id.
  EventParameters parameters{{"source", OrUnknown(source)}};
  if (!detail.empty()) parameters.emplace_back("detail", detail);
  parameters.emplace_back("amount", amount);
  parameters.emplace_back("balance", balance);
  parameters.emplace_back("level_no", Level(levelNo));
  parameters.emplace_back("level_id", OrUnknown(levelId));
  if (reachedLevelNo) parameters.emplace_back("reached_level", Level(*reachedLevelNo));
  return parameters;
}

}  // namespace pondero
