/*
 * Turns the sections into JSON objects and back. Writers leave out what is absent but keep lists
 * that are present and empty, because a restore treats the two differently. Readers take absent
 * and null members as nothing given, and throw JsonError on a wrong container, which gives up the
 * whole document instead of restoring part of it. Values are not bounded here; the ApplyToLocal
 * methods do that when they use them.
 */
#include "game/social/cloud/progress_json.h"
#include "game/social/cloud/progress_sections.h"

namespace pondero {

using engine::Json;
using engine::JsonError;
namespace pj = progress_json;

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// None for an absent or null member, an empty list for an empty object. An entry with a null value
// is dropped: a: 2, b: null gives the single pair a, 2. Zero and negative counts pass through.
std::optional<Counts> ReadCounts(const Json& object, std::string_view name) {
  const Json* member = pj::Member(object, name);
  if (!member) return std::nullopt;
  if (!member->IsObject()) throw JsonError(std::string(name) + " must be an object");
  Counts counts;
  for (const auto& [key, value] : member->Members()) {
    if (!value.IsNull()) counts.emplace_back(key, value.AsInt());
  }
  return counts;
}

Json WriteCounts(const Counts& counts) {
  Json object = Json::Object();
  for (const auto& [key, count] : counts) object.Set(key, count);
  return object;
}

// Unlike ReadCounts, this does not skip null items; readItem receives them and decides.
template <class T, class ReadItem>
std::optional<std::vector<T>> ReadArray(const Json& object, std::string_view name,
                                        ReadItem readItem) {
  const Json* member = pj::Member(object, name);
  if (!member) return std::nullopt;
  if (!member->IsArray()) throw JsonError(std::string(name) + " must be an array");
  std::vector<T> items;
  for (const Json& item : member->Items()) items.push_back(readItem(item));
  return items;
}

// Called first in each FromJson, so members are looked up in an object and the error names the
// section at fault.
void RequireObject(const Json& json, std::string_view what) {
  if (!json.IsObject()) throw JsonError(std::string(what) + " must be an object");
}

}  // namespace

// Absent and empty lists count alike here, though a restore tells them apart.
bool UnlockState::IsEmpty() const {
  return (!hintCounts || hintCounts->empty()) &&
         (!allHintsUnlockedLevels || allHintsUnlockedLevels->empty());
}

Json UnlockState::ToJson() const {
  Json object = Json::Object();
  if (hintCounts) object.Set("hintCounts", WriteCounts(*hintCounts));
  // An empty list is still written, so that a reader resets these levels and does not leave them
  // as they are.
  if (allHintsUnlockedLevels) {
    Json levels = Json::Array();
    for (const int level : *allHintsUnlockedLevels) levels.Add(level);
    object.Set("allHintsUnlockedLevels", levels);
  }
  return object;
}

UnlockState UnlockState::FromJson(const Json& json) {
  RequireObject(json, "unlocksV1");
  // The braces fill the fields in declaration order, so reordering UnlockState's fields means
  // changing this too.
  return {ReadCounts(json, "hintCounts"),
          ReadArray<int>(json, "allHintsUnlockedLevels",
                         [](const Json& item) { return item.AsInt(); })};
}

Json AccountPrefs::ToJson() const {
  Json object = Json::Object({{"claimedGiftCount", claimedGiftCount}});
  pj::Write(object, "nextGiftTimeUtc", nextGiftTimeUtc);
  pj::Write(object, "lastClaimLocalDate", lastClaimLocalDate);
  return object;
}

// Members that are missing keep the struct's defaults: no gifts claimed, no next time, no day.
AccountPrefs AccountPrefs::FromJson(const Json& json) {
  RequireObject(json, "accountPrefsV1");
  AccountPrefs prefs;
  pj::Read(json, "claimedGiftCount", prefs.claimedGiftCount);
  pj::Read(json, "nextGiftTimeUtc", prefs.nextGiftTimeUtc);
  pj::Read(json, "lastClaimLocalDate", prefs.lastClaimLocalDate);
  return prefs;
}

// A gift version of 1 or more makes the stock non-empty even when it lists no boosters, since it
// records something a fresh stock lacks.
bool BoosterStock::IsEmpty() const {
  return (!counts || counts->empty()) && openingGiftVersion < 1;
}

Json BoosterStock::ToJson() const {
  Json object = Json::Object();
  if (counts) object.Set("counts", WriteCounts(*counts));
  object.Set("openingGiftVersion", openingGiftVersion);
  return object;
}

BoosterStock BoosterStock::FromJson(const Json& json) {
  RequireObject(json, "boostersV1");
  // The version starts at 0 and stays there unless the member is given.
  BoosterStock stock{ReadCounts(json, "counts"), 0};
  pj::Read(json, "openingGiftVersion", stock.openingGiftVersion);
  return stock;
}

Json TutorialProgressSection::ToJson() const {
  Json object = Json::Object();
  if (completed) {
    Json ids = Json::Array();
    for (const std::string& id : *completed) ids.Add(id);
    object.Set("completed", ids);
  }
  return object;
}

TutorialProgressSection TutorialProgressSection::FromJson(const Json& json) {
  RequireObject(json, "tutorialsV1");
  return {ReadArray<std::string>(json, "completed", [](const Json& item) {
    // A null id becomes an empty text, which Normalize drops as blank when the section is
    // restored.
    return item.IsNull() ? std::string() : item.AsString();
  })};
}

// The numbers are written even at 0, while the two times are left out when unset. IsEmpty goes by
// lastActiveUtc alone, so a section without it reads back as empty whatever its numbers are.
Json WelcomeBackSection::ToJson() const {
  Json object = Json::Object();
  pj::Write(object, "lastActiveUtc", lastActiveUtc);
  object.Set("lastActiveLevel", lastActiveLevel);
  pj::Write(object, "lastGiftUtc", lastGiftUtc);
  object.Set("lastGiftTier", lastGiftTier);
  object.Set("giftCount", giftCount);
  return object;
}

WelcomeBackSection WelcomeBackSection::FromJson(const Json& json) {
  RequireObject(json, "welcomeBackV1");
  WelcomeBackSection section;
  pj::Read(json, "lastActiveUtc", section.lastActiveUtc);
  pj::Read(json, "lastActiveLevel", section.lastActiveLevel);
  pj::Read(json, "lastGiftUtc", section.lastGiftUtc);
  pj::Read(json, "lastGiftTier", section.lastGiftTier);
  pj::Read(json, "giftCount", section.giftCount);
  return section;
}

}  // namespace pondero
