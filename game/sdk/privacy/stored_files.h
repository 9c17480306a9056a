#pragma once

#include <string_view>

namespace pondero {

// Whether the game gives this name to something that it writes into its data folder. In a folder
// that it shares with other files, only these are erased.
bool IsWrittenByTheGame(std::string_view name);

}  // namespace pondero
