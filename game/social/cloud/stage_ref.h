#pragma once

#include <string>
#include <string_view>

namespace pondero {

// A stage as the cloud document names it: "12_3" is stage 3 of level 12.
namespace StageRef {
std::string Encode(int levelNo, int stageNo);
// Both numbers must be above 0; blanks around them and a sign are allowed.
bool TryParse(std::string_view text, int& levelNo, int& stageNo);
}  // namespace StageRef

}  // namespace pondero
