#pragma once

#include <string_view>

#include "engine/storage/settings.h"
#include "game/libs/prelude.h"

// The help that a player is given only once.
namespace pondero::PcFirstUse {

// The mouse tutorial has been read: at all, and in a level that needs what it teaches.
inline constexpr std::string_view MouseIntro = "pc_first_mouse_intro";
inline constexpr std::string_view MouseNeeded = "pc_first_mouse_needed";
// The phone has been moved in a level that had a guide.
inline constexpr std::string_view Phone = "pc_first_phone";

inline bool Done(std::string_view key) { return Settings::GetInt(key, 0) == 1; }

inline void Mark(std::string_view key) {
  Settings::SetInt(key, 1);
  Settings::Flush();
}

}  // namespace pondero::PcFirstUse
