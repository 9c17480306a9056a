#pragma once

#include "engine/base/data_node.h"
#include "engine/scene/forward.h"

namespace engine {

// Builds the objects of an expanded description, sets their fields and runs no hook. Without a
// parent the result is a root. Throws ContentError, and then leaves nothing behind.
Object& BuildObjects(const DataNode& description, std::string name, Object* parent);

}  // namespace engine
