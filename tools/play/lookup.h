#pragma once

#include <string>

#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// Tries a field of each scope, an object's name or path, a component's class, and a field of any
// shown component, in that order. Whatever is shown beats whatever is hidden.
Ref<Object> LookUp(const std::string& name);

// Every object of every scene, parents first.
List<Ref<Object>> AllObjects();

// The names of shown objects that look like this one, for an error message.
std::string SimilarNames(const std::string& name);

}  // namespace pondero::play
