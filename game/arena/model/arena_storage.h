#pragma once

#include <functional>
#include <set>
#include <string>

#include "game/arena/model/arena_store.h"

namespace pondero {

class IZibboArenaStorage {
 public:
  virtual ~IZibboArenaStorage() = default;
  // Never null.
  virtual ZibboArenaStorePtr Load() = 0;
  virtual void Save(const ZibboArenaStorePtr& data) = 0;
};

// The document in the game's settings. An unreadable one is set aside, not overwritten.
class PlayerPrefsZibboArenaStorage final : public IZibboArenaStorage {
 public:
  static constexpr auto KEY = "tarvo.pondero.zibboArena";
  static constexpr auto UNREADABLE_KEY = "tarvo.pondero.zibboArena.unreadable";
  ZibboArenaStorePtr Load() override;
  void Save(const ZibboArenaStorePtr& data) override;
};

// The same text form, kept in memory.
class InMemoryZibboArenaStorage final : public IZibboArenaStorage {
 public:
  ZibboArenaStorePtr Load() override;
  void Save(const ZibboArenaStorePtr& data) override;
  std::string Text;
};

namespace ZibboArenaRecordPruner {
// Keeps the three latest records, and every one that is open, unranked, unshown or still owed a
// reward.
void Prune(List<ZibboArenaRecordPtr>& records, DateTime now,
           const std::function<bool(const ZibboArenaRecordData&)>& hasPendingReward);
}  // namespace ZibboArenaRecordPruner

}  // namespace pondero
