#pragma once

#include <string>
#include <string_view>

#include "game/libs/prelude.h"

namespace pondero {

// "BigRedApple" gives "Big Red Apple".
std::string SplitOnCapitalLetters(std::string_view text);
// At most that many characters, and ".." if there were more.
std::string Clip(std::string_view text, int desiredTextLength);
// 999, 1.5K, 2.34M, 1.235B.
std::string ToKMB(int num);

}  // namespace pondero
