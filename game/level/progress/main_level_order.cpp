/*
 * Turns remote JSON into a sparse map from place to content id, and resolves places through it.
 * Parse puts each pair through AddPair, so lookups need no checks of their own; ResolveLevelId
 * lets the map win over the defaults, place by place.
 */
#include "game/level/progress/main_level_order.h"

#include <algorithm>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

using namespace MainLevelOrderJsonParser;

struct LevelOrderPair {
  int Order = 0;
  int Level = 0;
  JSON_FIELDS(Order, Level)
};

bool IsInOpeningBlock(int id) { return id >= LOCAL_NEW_BLOCK_MIN && id <= LOCAL_NEW_BLOCK_MAX; }

void AddPair(LevelOrder& order, const LevelOrderPair& pair) {
  // Order and level must lie on the same side of the border: order 3 takes level 155 but not 60,
  // and order 51 takes 60 but not 155.
  if (IsBundledLocalMainLevelId(pair.Level) != (pair.Order <= LOCAL_ORDER_BAND)) {
    Log::Warning("Ignoring cross-boundary pair: order={0}, level={1}", pair.Order, pair.Level);
  } else if (pair.Level > MAX_MAIN_LEVEL_ID) {
    Log::Warning("Ignoring out-of-range level: order={0}, level={1}", pair.Order, pair.Level);
  } else if (order.contains(pair.Order)) {
    Log::Warning("Duplicate order found: {0}. Ignoring.", pair.Order);
  } else if (pair.Order >= 1 && pair.Level >= 1) {
    order.emplace(pair.Order, pair.Level);
  }
}

}  // namespace

LevelOrder MainLevelOrderJsonParser::Parse(std::string_view json) {
  LevelOrder order;
  if (IsBlank(json)) return order;
  try {
    // The whole text is parsed before the first pair is added, so a JSON error leaves the order
    // empty.
    for (const auto& pair : ParseJson<std::vector<LevelOrderPair>>(json)) AddPair(order, pair);
  } catch (const JsonError& error) {
    Log::Warning("Failed to parse LevelOrderManipulation: {}", error.what());
  }
  return order;
}

bool MainLevelOrderJsonParser::IsBundledLocalMainLevelId(int levelNo) {
  return (levelNo >= 1 && levelNo <= LOCAL_LEGACY_LEVEL_MAX) || IsInOpeningBlock(levelNo);
}

std::string MainLevelOrderCampaignBuilder::ResolveLevelId(
    int slot, const LevelOrder& remote, const std::map<int, std::string>& defaults,
    std::string_view levelIdPrefix) {
  if (remote.contains(slot)) return fmt::format("{}{}", levelIdPrefix, remote.at(slot));
  return defaults.contains(slot) ? defaults.at(slot) : fmt::format("{}{}", levelIdPrefix, slot);
}

int MainLevelOrderCampaignBuilder::CountLeadingPlayableLevels(
    int levelCount, const std::function<int(int)>& idOfPlace,
    const std::function<bool(int)>& isPlayable) {
  // Places count from one: if 1 to 3 are playable and 4 is not, the result is 3.
  int count = 0;
  while (count < levelCount && isPlayable(idOfPlace(count + 1))) ++count;
  return count;
}

std::vector<int> MainLevelOrderCampaignBuilder::BuildContentIdSequence(std::vector<int> validIds) {
  // Stable, so each part keeps its order: 1 to 160 becomes 151 to 160, then 1 to 150.
  std::stable_partition(validIds.begin(), validIds.end(), IsInOpeningBlock);
  return validIds;
}

}  // namespace pondero
