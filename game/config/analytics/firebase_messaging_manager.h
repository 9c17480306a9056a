#pragma once

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

class FirebaseMessagingManager {
 public:
  // Subscribes the device to the push messages meant for everyone. Never fails.
  static Task<> InitAsync();
};

}  // namespace pondero
