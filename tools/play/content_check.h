#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace pondero::play {

// Loads every scene, template, picture, character, sound and text without playing, and prints each
// fault with its file and line. Given paths such as "levels/012", it keeps to the files that begin
// with one of them. Returns the exit status.
int CheckContent(const LaunchOptions& options, const std::vector<std::string>& paths);

}  // namespace pondero::play
