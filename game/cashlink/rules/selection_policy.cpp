/*
 * Chooses what the cash-link entry offers, and holds small rules for claims and confirmation
 * timing. Select puts the providers in priority order, gathers those that can be linked, then
 * prefers a linked provider's reward progression over a new link. All functions work on their
 * arguments alone.
 */
#include "game/cashlink/rules/selection_policy.h"

#include <algorithm>
#include <set>

namespace pondero {
namespace CashLinkSelectionPolicy {

std::vector<ProviderSelectionInput> OrderByPriority(
    const std::vector<ProviderSelectionInput>& inputs, const std::vector<std::string>& priority) {
  // An empty list keeps every input in its given order, but a non-empty one also filters: with
  // priority {B} and inputs A and B, only B remains.
  if (priority.empty()) return inputs;
  std::vector<ProviderSelectionInput> ordered;
  std::set<std::string> seen;
  for (const std::string& id : priority) {
    // A repeated id counts at its first place only.
    if (!seen.insert(id).second) continue;
    const auto found =
        std::ranges::find_if(inputs, [&](const ProviderSelectionInput& in) { return in.Id == id; });
    if (found != inputs.end()) ordered.push_back(*found);
  }
  return ordered;
}

// Both ends are inclusive and a negative MaxLevel means no upper end. With startLevel 10 and
// MinLevel 5, level 7 is still refused.
bool IsWithinWindow(const ProviderSelectionInput& input, int startLevel, int level) {
  return level >= startLevel && input.Active && level >= input.MinLevel &&
         (input.MaxLevel < 0 || input.MaxLevel >= level);
}

SelectionResult Select(const std::vector<ProviderSelectionInput>& inputs,
                       const std::vector<std::string>& priority, int startLevel, int level) {
  const std::vector<ProviderSelectionInput> ordered = OrderByPriority(inputs, priority);
  SelectionResult result;
  for (const ProviderSelectionInput& input : ordered) {
    if (!input.Linked && IsWithinWindow(input, startLevel, level))
      result.LinkCandidates.push_back(input.Id);
  }
  for (const ProviderSelectionInput& input : ordered) {
    // The level window is not tested here, so a linked player keeps the entry outside it.
    // LinkCandidates stays filled in the result even when this mode wins.
    if (input.Linked && input.SupportsRp && input.RpActive && input.RpAvailable && input.Active) {
      result.EntryMode = CashLinkEntryMode::RewardProgression;
      result.EntryProviderId = input.Id;
      return result;
    }
  }
  if (!result.LinkCandidates.empty()) {
    result.EntryMode = CashLinkEntryMode::Link;
    result.EntryProviderId = result.LinkCandidates.front();
  }
  return result;
}

}  // namespace CashLinkSelectionPolicy

namespace CvleClaimEvaluator {
// One redeemed flag is enough; absent flags and an empty list both count as not completed.
bool IsCompleted(const std::optional<std::vector<bool>>& redeemedFlags) {
  return redeemedFlags && std::ranges::any_of(*redeemedFlags, [](bool flag) { return flag; });
}
}  // namespace CvleClaimEvaluator

namespace ConfirmationPolicy {

const std::vector<TimeSpan>& DefaultDelays() {
  static const std::vector<TimeSpan> delays{TimeSpan::FromSeconds(15), TimeSpan::FromSeconds(30),
                                            TimeSpan::FromSeconds(60)};
  return delays;
}

// No value means the attempts are used up: with the default delays index 0 gives 15 seconds, 2
// gives 60 and 3 gives none. A negative delay becomes zero, which still allows the attempt.
std::optional<TimeSpan> NextDelay(const std::vector<TimeSpan>& delays, int attemptIndex) {
  if (attemptIndex < 0 || attemptIndex >= static_cast<int>(delays.size())) return std::nullopt;
  const TimeSpan delay = delays[attemptIndex];
  return delay.Ticks() < 0 ? TimeSpan() : delay;
}

}  // namespace ConfirmationPolicy
}  // namespace pondero
