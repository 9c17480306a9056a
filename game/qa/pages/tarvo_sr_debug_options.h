#pragma once

#include "platform/debug_console.h"

// The SDK layer's debug page: each button logs some state, or calls one operation and logs what
// came of it.
namespace pondero::TarvoSrDebugOptions {

inline constexpr auto DeviceCategory = "Tarvo / Device";
inline constexpr auto FirebaseCategory = "Tarvo / Firebase";
inline constexpr auto ConfigCategory = "Tarvo / Config";
inline constexpr auto AdsCategory = "Tarvo / Ads";
inline constexpr auto PrivacyCategory = "Tarvo / Privacy";

platform::DebugOptions Options();

}  // namespace pondero::TarvoSrDebugOptions
