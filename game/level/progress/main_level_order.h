#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pondero {

// From a place in the main series to the id number of the content played there.
using LevelOrder = std::map<int, int>;

// Reads the remote level order. Shipped content stays in the first fifty places, and downloaded
// content out of them.
namespace MainLevelOrderJsonParser {

inline constexpr int LOCAL_ORDER_BAND = 50;
inline constexpr int LOCAL_LEGACY_LEVEL_MAX = 40;
inline constexpr int LOCAL_NEW_BLOCK_MIN = 151;
inline constexpr int LOCAL_NEW_BLOCK_MAX = 160;
inline constexpr int MAX_MAIN_LEVEL_ID = 160;

// A bad pair is logged and skipped; an unreadable text gives an empty order.
LevelOrder Parse(std::string_view json);
bool IsBundledLocalMainLevelId(int levelNo);

}  // namespace MainLevelOrderJsonParser

namespace MainLevelOrderCampaignBuilder {

std::string ResolveLevelId(int slot, const LevelOrder& remote,
                           const std::map<int, std::string>& defaults,
                           std::string_view levelIdPrefix);
// The series ends at its first gap.
int CountLeadingPlayableLevels(int levelCount, const std::function<int(int)>& idOfPlace,
                               const std::function<bool(int)>& isPlayable);
// The opening block first, then the rest as given.
std::vector<int> BuildContentIdSequence(std::vector<int> validIds);

}  // namespace MainLevelOrderCampaignBuilder

}  // namespace pondero
