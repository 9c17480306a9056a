/*
 * Checks the ids, source and items of a reward before the ledger records them. Each check returns
 * a phrase that fits into a log message, or nothing when the input is acceptable.
 */
#include "game/economy/rewards/event_reward_rules.h"

#include <set>

#include "engine/base/strings.h"

namespace pondero::EventRewardRules {
namespace {

bool IsIdText(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == text.npos;
}

}  // namespace

std::optional<std::string> FindKeyProblem(std::string_view eventId, std::string_view rewardId) {
  if (!IsIdText(eventId)) return "the event id must be lowercase letters, digits and underscores";
  // The length counts code points, not bytes, so 128 accented letters pass although they take more
  // bytes in UTF-8.
  if (rewardId.empty() || CodePoints(rewardId).size() > MAX_REWARD_ID_LENGTH ||
      rewardId.find('/') != rewardId.npos) {
    return fmt::format("the reward id must be 1 to {} characters without '/'",
                       MAX_REWARD_ID_LENGTH);
  }
  return std::nullopt;
}

std::optional<std::string> FindSourceProblem(std::string_view source) {
  // An empty source is allowed because the ledger then uses the event id in its place.
  if (source.empty() || IsIdText(source)) return std::nullopt;
  return "the source must be lowercase letters, digits and underscores";
}

std::optional<std::string> FindItemsProblem(const List<EventRewardItem>& items) {
  if (items.empty()) return "a reward needs at least one item";
  std::set<std::string> seen;
  for (const auto& [kind, amount] : items) {
    if (kind.empty()) return "every item needs a kind";
    if (amount < 1) return fmt::format("the amount of '{}' must be positive", kind);
    // Repeated kinds are refused, not added up: 5 and 3 of one kind must come as a single item of
    // 8.
    if (!seen.insert(kind).second) return fmt::format("'{}' appears more than once", kind);
  }
  return std::nullopt;
}

}  // namespace pondero::EventRewardRules
