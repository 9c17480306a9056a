#pragma once

#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// Things alike, as the banknotes of a pile or the zombies of a horde: drawn with one picture or as
// one character dressed the same, tagged alike, so that the stage takes any of them for another.
// What one hides of another, or a press on one that the other takes, misleads nobody: the top one
// is taken first, and the one beneath then shows.
bool AreAlike(const Ref<Object>& one, const Ref<Object>& other);

}  // namespace pondero::play
