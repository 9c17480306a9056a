#pragma once

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// The first word that stands alone on the last line of a paragraph of a label that wraps, or ""
// if there is none.
std::string LoneLastWord(Label& label);

// Lays out every level's question, in each language, in the gameplay screen's question label:
// one line for each that takes more than two lines there or leaves a word alone on its last.
std::vector<std::string> CrowdedQuestions();

}  // namespace pondero::play
