#pragma once

#include <optional>
#include <string_view>

#include "engine/base/event.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/libs/prelude.h"

namespace pondero {

// How many of each booster the player has: GameServices::Get<BoosterStockManager>().
class BoosterStockManager {
 public:
  static constexpr std::string_view KeyPrefix = "tarvo.pondero.booster.";
  static constexpr std::string_view GiftVersionKey = "tarvo.pondero.boosterGiftVersion";

  Event<BoosterType, int /*previous*/, int /*current*/> OnCountChanged;

  // A stored value that cannot be read gives 0, or nothing.
  int Get(BoosterType type) const { return TryGet(type).value_or(0); }
  std::optional<int> TryGet(BoosterType type) const;
  int GiftVersion() const { return TryGetGiftVersion().value_or(0); }
  std::optional<int> TryGetGiftVersion() const;
  bool IsReadable() const;

  void Grant(BoosterType type, int amount, std::string_view source, bool persist = true);
  bool TrySpend(BoosterType type, std::string_view source);
  void MarkGiftGranted(int version, bool persist = true);

  // A grant in two phases, for a caller that saves it together with a record of its own.
  void SetCountWithoutSave(BoosterType type, int count);
  void NotifyGranted(BoosterType type, int previousCount, int currentCount,
                     std::string_view source);

  // These raise nothing, and leave saving to the caller.
  void ApplyCloudRestore(BoosterType type, int count) { SetCountWithoutSave(type, count); }
  void ApplyCloudRestoreGiftVersion(int version);

 private:
  void Change(BoosterType type, int by, bool persist);
};

}  // namespace pondero
