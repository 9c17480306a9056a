#pragma once

#include "engine/base/log.h"
#include "game/libs/prelude.h"

namespace pondero {

// In a player's hands only exceptions are logged, unless the `log.level` setting asks for more.
class ReleaseLogPolicy {
 public:
  static void Apply();
  // For tools: the policy leaves the log's threshold alone from now on.
  static void Lift();
};

}  // namespace pondero
