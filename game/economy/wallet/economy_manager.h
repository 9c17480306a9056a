#pragma once

#include <optional>
#include <string_view>

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// The one wallet of bulbs: GameServices::Get<EconomyManager>().
class EconomyManager {
 public:
  static constexpr std::string_view KEY_BULB_COUNT = "tarvo.pondero.bulbCount";

  Event<int /*previous*/, int /*current*/> OnBulbCountChanged;

  int BulbCount() const;
  // Both save at once.
  void AddBulb(int amount, std::string_view source, std::string_view detail = {});
  bool SpendBulb(int amount, std::string_view source);

  // A credit in two phases, for a caller that saves it together with a record of its own.
  void SetBulbCountWithoutSave(int bulbCount);
  void NotifyBulbsGranted(int previousValue, int currentValue, std::string_view source);

  // Also withdraws what was promised to the wallet it replaces. The caller saves.
  void ApplyCloudRestore(int bulbCount);

 private:
  void Save(int bulbCount);

  // Keeps the starting balance steady until it is stored, whatever the remote record does.
  mutable std::optional<int> _bulbCount;
};

}  // namespace pondero
