/*
 * Builds the parameters of each booster event and hands them to FirebaseEventManager. Spending and
 * offers go through InLevel, which adds the level and stage, while earning and the opening gift
 * leave these out. A booster type without an id makes ToId throw, so such an event is not sent and
 * the caller gets the exception.
 */
#include "game/economy/boosters/booster_analytics.h"

#include "engine/base/seam.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/level_identity.h"
#include "game/economy/boosters/booster_ids.h"

namespace pondero::BoosterAnalytics {
namespace {

using namespace EventValues;
using std::to_string;

// The booster and the source, then the details, then where the player is.
EventParameters InLevel(BoosterType type, std::string_view source, EventParameters details = {}) {
  // Looked up on each call, so an event carries the level and stage of the moment it is sent.
  ICurrentLevel& level = Seam<ICurrentLevel>();
  EventParameters parameters{{"booster", BoosterIds::ToId(type)}, {"source", OrUnknown(source)}};
  // A purchase thus lists booster, source, price, pack_size, level_no, level_id, stage.
  parameters.insert(parameters.end(), details.begin(), details.end());
  parameters.emplace_back("level_no", Level(level.LevelNo()));
  parameters.emplace_back("level_id", OrUnknown(level.LevelID()));
  parameters.emplace_back("stage", Stage(level.StageNo()));
  return parameters;
}

}  // namespace

// Does not touch ICurrentLevel, so it also works for grants made outside a level, such as those of
// the opening gift at start.
void SendEarned(BoosterType type, int amount, std::string_view source) {
  FirebaseEventManager::SendEvent(EarnedEventName, {{"booster", BoosterIds::ToId(type)},
                                                    {"amount", to_string(amount)},
                                                    {"source", OrUnknown(source)}});
}

void SendSpent(BoosterType type, std::string_view source) {
  FirebaseEventManager::SendEvent(SpentEventName, InLevel(type, source));
}

void SendOfferRequested(BoosterType type, std::string_view source, std::string_view destination) {
  EventParameters parameters = InLevel(type, source);
  // Added after InLevel has returned, so it follows the stage, unlike the details of a purchase.
  parameters.emplace_back("destination", OrUnknown(destination));
  FirebaseEventManager::SendEvent(OfferRequestedEventName, std::move(parameters));
}

void SendOfferPurchased(BoosterType type, std::string_view source, int price, int packSize) {
  FirebaseEventManager::SendEvent(
      OfferPurchasedEventName,
      InLevel(type, source, {{"price", to_string(price)}, {"pack_size", to_string(packSize)}}));
}

// One event for the gift as a whole; the boosters in it are reported one by one through SendEarned
// when the stock manager grants them.
void SendOpeningGift(std::string_view cohort, int version) {
  FirebaseEventManager::SendEvent(OpeningGiftEventName,
                                  {{"cohort", OrUnknown(cohort)}, {"version", to_string(version)}});
}

}  // namespace pondero::BoosterAnalytics
