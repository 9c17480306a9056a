#pragma once

#include "engine/base/error.h"

namespace engine {

// No usable answer came: an unknown name, a refused or broken connection, a bad certificate...
DECLARE_ERROR(NetworkError, IoError);

}  // namespace engine
