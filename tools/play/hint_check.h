#pragma once

#include <string>
#include <vector>

namespace pondero::play {

// Opens all the hints of every stage in the hints popup, in each language: one line for each stage
// whose open hints are taller than the popup's list even at the smallest letters they may take, so
// that the list would have to scroll and cut one of them.
std::vector<std::string> CrowdedHints();

}  // namespace pondero::play
