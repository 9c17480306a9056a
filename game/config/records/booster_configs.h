#pragma once

#include "game/config/records/booster_type.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

class BoosterConfig {
 public:
  // In bulbs, for a pack of packSize.
  int hintPackPrice = 1900;
  int superHintPackPrice = 3900;
  int skipPackPrice = 4900;
  int packSize = 3;

  int hintUnlockLevel = 1;
  int superHintUnlockLevel = 3;
  int skipUnlockLevel = 4;

  // The opening gift: so many of each booster, or for a new player so many of each type.
  int existingPlayerGift = 1;
  int hintNewPlayerGift = 1;
  int superHintNewPlayerGift = 1;
  int skipNewPlayerGift = 0;

  bool offerRewardedRowEnabled = true;
  bool gameplayRewardedButtonEnabled = true;

  int NewPlayerGiftFor(BoosterType type) const;

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(hintPackPrice, superHintPackPrice, skipPackPrice, packSize, hintUnlockLevel,
                    superHintUnlockLevel, skipUnlockLevel, existingPlayerGift, _newPlayerGift,
                    _hintNewPlayerGift, _superHintNewPlayerGift, _skipNewPlayerGift,
                    offerRewardedRowEnabled, gameplayRewardedButtonEnabled)
  void AfterRead();

 private:
  // As given in the text, where the first stands in for any of the others that is missing.
  std::optional<int> _newPlayerGift;
  std::optional<int> _hintNewPlayerGift;
  std::optional<int> _superHintNewPlayerGift;
  std::optional<int> _skipNewPlayerGift;
};

struct BoosterConfigs
    : RemoteRecord<BoosterConfigs, FRCController::BoosterConfigJson, BoosterConfig> {};

}  // namespace pondero
