#pragma once

#include <string_view>

// The analytics events that several screens send.
namespace pondero::FirebaseConstants {

inline constexpr std::string_view REWARDED_AD_EVENT_PREFIX = "c_ad_rewarded_";

void SendRewardedEvent(std::string_view eventSource, std::string_view parameterSource);
void SendSettingsEvent(std::string_view source);
void SendOtherGamesEvent(std::string_view targetGameName, std::string_view source);

}  // namespace pondero::FirebaseConstants
