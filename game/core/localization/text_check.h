#pragma once

#include <string>
#include <vector>

namespace pondero {

// Compares every language with the first: each must have the same keys, with the same
// placeholders. Gives one "file:line: what is wrong" for each difference.
std::vector<std::string> FindUnmatchedTexts();

// Finds every text that, read from the right, would show a sum such as "3×1" or "8 ÷ 4" backwards:
// one whose numbers no mark or isolate keeps in their order, left to right, as on the pictures.
// Gives one "file:line: what is wrong" for each.
std::vector<std::string> FindBackwardSums();

}  // namespace pondero
