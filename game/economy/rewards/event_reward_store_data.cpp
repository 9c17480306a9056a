/*
 * Turns stored text into the ledger's document and back, cleaning the JSON before any field is
 * mapped, and builds the keys that name its entries.
 */
#include "game/economy/rewards/event_reward_store_data.h"

namespace pondero {
namespace {

// Drops nulls from arrays at any depth, but keeps an object's null members:
// {"a":null,"b":[null,1]} becomes {"a":null,"b":[1]}.
Json WithoutNullEntries(const Json& json) {
  if (json.IsObject()) {
    Json object = Json::Object();
    for (const auto& [name, value] : json.Members()) object.Set(name, WithoutNullEntries(value));
    return object;
  }
  if (!json.IsArray()) return json;
  Json array = Json::Array();
  for (const Json& entry : json.Items()) {
    if (!entry.IsNull()) array.Add(WithoutNullEntries(entry));
  }
  return array;
}

}  // namespace

std::string KeyOf(std::string_view eventId, std::string_view rewardId) {
  return fmt::format("{}/{}", eventId, rewardId);
}

// The kind is added because one reward can owe more than one: "e1/r1#ad_free" and
// "e1/r1#eternal_life" are separate debts.
std::string OwedIdOf(const OwedTimedRewardData& owed) {
  return KeyOf(owed.eventId, owed.rewardId) + "#" + owed.kind;
}

EventRewardStoreData EventRewardStoreData::Parse(std::string_view payload) {
  const Json json = Json::Parse(payload);
  if (!json.IsObject()) throw JsonError("The payload holds no event reward store.");
  auto data = FromJson<EventRewardStoreData>(WithoutNullEntries(json));
  // KeyOf always puts in a slash, so an empty string is no key of a reward.
  std::erase(data.delivered, "");
  return data;
}

std::string EventRewardStoreData::Serialize() const {
  return ToJsonText(*this, {.omitNulls = true});
}

int EventRewardStoreData::IndexOfPending(std::string_view eventId,
                                         std::string_view rewardId) const {
  for (int i = 0; i < pending.Count(); ++i) {
    if (pending[i].eventId == eventId && pending[i].rewardId == rewardId) return i;
  }
  return -1;
}

}  // namespace pondero
