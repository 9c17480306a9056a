#pragma once

#include <string>
#include <vector>

namespace pondero {

// Compares every language with the first: each must have the same keys, with the same
// placeholders. Gives one "file:line: what is wrong" for each difference.
std::vector<std::string> FindUnmatchedTexts();

}  // namespace pondero
