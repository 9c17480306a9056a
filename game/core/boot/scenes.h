#pragma once

#include <string_view>

// The two scenes that are not levels. A loaded scene is named after its file.
namespace pondero::Scenes {

inline constexpr std::string_view kSplashName = "splash";
inline constexpr std::string_view kSplashFile = "content/scenes/splash.yaml";
inline constexpr std::string_view kGameName = "game";
inline constexpr std::string_view kGameFile = "content/scenes/game.yaml";

}  // namespace pondero::Scenes
