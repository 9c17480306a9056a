#pragma once

#include <functional>

#include "game/arena/model/arena_store.h"

namespace pondero {

// What an arena service lends the parts that work on its records.
struct ZibboArenaServiceCallbacks {
  std::function<List<ZibboArenaRecordPtr>()> currentUserRecords;  // empty while no one signed in
  std::function<void()> save;                                     // nothing once retired
  std::function<void(const std::function<void()>&)> notify;       // isolated; nothing once retired
  std::function<bool()> isRetired;
};

}  // namespace pondero
