#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/config/records/booster_type.h"

// The names of the boosters in stored keys, rewards and analytics.
namespace pondero::BoosterIds {

inline constexpr std::string_view Hint = "hint";
inline constexpr std::string_view SuperHint = "super_hint";
inline constexpr std::string_view Skip = "skip";
inline constexpr std::array All{BoosterType::Hint, BoosterType::SuperHint, BoosterType::Skip};

std::string_view ToId(BoosterType type);
std::optional<BoosterType> TryParse(std::string_view id);

}  // namespace pondero::BoosterIds

// The booster tutorials, and the screen elements that they point at.
namespace pondero::BoosterTutorialIds {

inline constexpr std::string_view Hint = "booster_hint";
inline constexpr std::string_view SuperHint = "booster_super_hint";
inline constexpr std::string_view Skip = "booster_skip";

inline constexpr std::string_view BarHintTarget = "booster_bar_hint";
inline constexpr std::string_view BarSuperHintTarget = "booster_bar_super_hint";
inline constexpr std::string_view BarSkipTarget = "booster_bar_skip";
inline constexpr std::string_view NextHintRowTarget = "hint_panel_next_row";
inline constexpr std::string_view UnlockAllHintsTarget = "hint_panel_unlock_all";
inline constexpr std::string_view SkipConfirmTarget = "skip_confirm_button";

std::string_view TutorialFor(BoosterType type);

}  // namespace pondero::BoosterTutorialIds
