/*
 * Defines the values that pass between the event reward ledger and its callers: the items of a
 * reward, the outcomes of adding and delivering it, and the view of a reward that still has a
 * record.
 */
#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

struct EventRewardItem {
  std::string Kind;
  int Amount = 0;  // A count, or minutes for a timed kind.

  JSON_FIELDS(JsonName("kind", Kind), JsonName("amount", Amount))
  bool operator==(const EventRewardItem&) const = default;
};

// Added is the only result that changes the ledger.
enum class EventRewardAddResult { Added, AlreadyPending, AlreadyDelivered, Unsupported, Invalid };
ENUM_NAMES(EventRewardAddResult, Added, AlreadyPending, AlreadyDelivered, Unsupported, Invalid)

enum class EventRewardDeliveryStatus { Delivered, AlreadyDelivered, NotFound, Unsupported };
ENUM_NAMES(EventRewardDeliveryStatus, Delivered, AlreadyDelivered, NotFound, Unsupported)

struct EventRewardDelivery {
  EventRewardDeliveryStatus Status;
  // Empty when no record of the reward is left, even if it was delivered earlier.
  List<EventRewardItem> Items;
  // Set only when this call delivered the reward. Its completion does not prove success, as
  // failures are logged and the entry stays owed.
  Task<> TimedRewardsApplied;
};

// A reward that has been recorded, and not yet acknowledged.
struct PendingEventReward {
  std::string EventId;
  std::string RewardId;
  List<EventRewardItem> Items;
  // The minimum date if the stored text cannot be parsed.
  DateTime CreatedAtUtc;
  bool IsDelivered = false;
};

}  // namespace pondero
