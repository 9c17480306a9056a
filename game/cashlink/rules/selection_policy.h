#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/libs/prelude.h"

namespace pondero {

struct ProviderSelectionInput {
  std::string Id;
  bool Active = false;
  int MinLevel = 0, MaxLevel = -1;
  bool Linked = false, SupportsRp = false, RpActive = false, RpAvailable = false;
};

enum class CashLinkEntryMode : int32_t { Hidden = 0, Link = 1, RewardProgression = 2 };

struct SelectionResult {
  std::vector<std::string> LinkCandidates;
  CashLinkEntryMode EntryMode = CashLinkEntryMode::Hidden;
  std::optional<std::string> EntryProviderId;
};

// Which providers may be offered now, and what the home screen's entry shows.
namespace CashLinkSelectionPolicy {
std::vector<ProviderSelectionInput> OrderByPriority(
    const std::vector<ProviderSelectionInput>& inputs, const std::vector<std::string>& priority);
bool IsWithinWindow(const ProviderSelectionInput& input, int startLevel, int level);
SelectionResult Select(const std::vector<ProviderSelectionInput>& inputs,
                       const std::vector<std::string>& priority, int startLevel, int level);
}  // namespace CashLinkSelectionPolicy

// A coinvale claim summary counts as paid once any of its rows was redeemed.
namespace CvleClaimEvaluator {
bool IsCompleted(const std::optional<std::vector<bool>>& redeemedFlags);
}

// The waits before each further confirmation check.
namespace ConfirmationPolicy {
const std::vector<TimeSpan>& DefaultDelays();
std::optional<TimeSpan> NextDelay(const std::vector<TimeSpan>& delays, int attemptIndex);
}  // namespace ConfirmationPolicy

}  // namespace pondero
