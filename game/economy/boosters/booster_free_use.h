#pragma once

#include "engine/base/event.h"
#include "game/config/records/booster_type.h"
#include "game/libs/prelude.h"

namespace pondero {

// The one use of a booster that a tutorial lets the player have for nothing. A screen tries to
// consume it before it spends stock.
class BoosterFreeUse {
 public:
  static inline Event<BoosterType> Consumed;
  static inline Event<> Changed;

  static bool IsOpen(BoosterType type);
  static void Open(BoosterType type);
  static void Clear();
  static bool TryConsume(BoosterType type);
};

}  // namespace pondero
