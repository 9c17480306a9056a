/*
 * Keeps at most one free use in global state, so opening a second booster replaces the first.
 * Changed also tells of a Clear, but only if something was open.
 */
#include "game/economy/boosters/booster_free_use.h"

#include <optional>
#include <utility>

#include "engine/base/global.h"

namespace pondero {
namespace {

struct FreeUse {
  std::optional<BoosterType> open;
};

}  // namespace

bool BoosterFreeUse::IsOpen(BoosterType type) { return Global<FreeUse>().open == type; }

void BoosterFreeUse::Open(BoosterType type) {
  Global<FreeUse>().open = type;
  Changed();
}

void BoosterFreeUse::Clear() {
  if (std::exchange(Global<FreeUse>().open, std::nullopt)) Changed();
}

bool BoosterFreeUse::TryConsume(BoosterType type) {
  if (!IsOpen(type)) return false;
  // Emptied before the events go out, so a handler that asks IsOpen gets false and cannot consume
  // it twice.
  Global<FreeUse>().open.reset();
  Consumed(type);
  Changed();
  return true;
}

}  // namespace pondero
