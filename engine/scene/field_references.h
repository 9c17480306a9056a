#pragma once

#include "engine/scene/forward.h"

namespace engine {

class Owner;

// Whether a scene-set field of the holder names the target, also from within a list or a record.
bool FieldsReferTo(Component& holder, const Owner& target);

}  // namespace engine
