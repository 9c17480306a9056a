/*
 * Looks up the new-player gift by booster type, and settles unlock levels and gifts once the text
 * is read.
 */
#include "game/config/records/booster_configs.h"

#include <algorithm>

namespace pondero {

int BoosterConfig::NewPlayerGiftFor(BoosterType type) const {
  switch (type) {
    case BoosterType::Hint:
      return hintNewPlayerGift;
    case BoosterType::SuperHint:
      return superHintNewPlayerGift;
    case BoosterType::Skip:
      return skipNewPlayerGift;
  }
  return 0;
}

void BoosterConfig::AfterRead() {
  // An unlock level of 0 or less becomes 1.
  for (int* level : {&hintUnlockLevel, &superHintUnlockLevel, &skipUnlockLevel}) {
    *level = std::max(*level, 1);
  }
  // A booster's own gift wins, then the shared one, then the default: a shared 2 alone makes all
  // three 2.
  auto settle = [this](int& gift, std::optional<int> given) {
    gift = given.value_or(_newPlayerGift.value_or(gift));
  };
  settle(hintNewPlayerGift, _hintNewPlayerGift);
  settle(superHintNewPlayerGift, _superHintNewPlayerGift);
  settle(skipNewPlayerGift, _skipNewPlayerGift);
}

}  // namespace pondero
