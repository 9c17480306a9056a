#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/economy/rewards/event_reward.h"

// The ledger's stored document.
namespace pondero {

std::string KeyOf(std::string_view eventId, std::string_view rewardId);

struct EventRewardRecordData {
  std::string eventId;
  std::string rewardId;
  List<EventRewardItem> items;
  std::string createdAtUtc;
  bool delivered = false;
  std::optional<std::string> source;

  JSON_FIELDS(eventId, rewardId, items, createdAtUtc, delivered, source)
};

// Minutes that have been delivered, but are not known to have been stored.
struct OwedTimedRewardData {
  std::string eventId;
  std::string rewardId;
  std::string kind;
  int amount = 0;
  std::optional<std::string> source;

  JSON_FIELDS(eventId, rewardId, kind, amount, source)
};

std::string OwedIdOf(const OwedTimedRewardData& owed);

struct EventRewardStoreData {
  static constexpr int CURRENT_VERSION = 1;

  int version = CURRENT_VERSION;
  List<EventRewardRecordData> pending;
  List<std::string> delivered;  // Keys, the oldest first.
  List<OwedTimedRewardData> owedTimed;

  JSON_FIELDS(version, pending, delivered, owedTimed)

  // Leaves out the entries that are null. Throws when the text is no such document.
  static EventRewardStoreData Parse(std::string_view payload);
  std::string Serialize() const;

  // -1 when there is none.
  int IndexOfPending(std::string_view eventId, std::string_view rewardId) const;
};

}  // namespace pondero
