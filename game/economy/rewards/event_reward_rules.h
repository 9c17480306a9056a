#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/economy/rewards/event_reward.h"

// What the ledger accepts. Each gives the first thing that is wrong, or nothing.
namespace pondero::EventRewardRules {

inline constexpr size_t MAX_REWARD_ID_LENGTH = 128;

std::optional<std::string> FindKeyProblem(std::string_view eventId, std::string_view rewardId);
std::optional<std::string> FindSourceProblem(std::string_view source);
std::optional<std::string> FindItemsProblem(const List<EventRewardItem>& items);

}  // namespace pondero::EventRewardRules
