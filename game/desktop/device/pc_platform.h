#pragma once

#include <string_view>

namespace pondero::PcPlatform {

// The system feature by which a device says that it is a PC.
inline constexpr std::string_view PcFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

// Whether the game is played with a mouse. The first answer holds for the whole run.
bool IsPc();

}  // namespace pondero::PcPlatform
