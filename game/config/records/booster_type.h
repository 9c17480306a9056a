/*
 * Lists the booster kinds as an enum and again for ENUM_NAMES; the lists must agree.
 */
#pragma once

#include "engine/base/enum_names.h"

namespace pondero {

enum class BoosterType { Hint, SuperHint, Skip };
ENUM_NAMES(BoosterType, Hint, SuperHint, Skip)

}  // namespace pondero
