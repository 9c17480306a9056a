/*
 * Pays an amount by calling two injected functions, one for the wallet and one for the animation.
 */
#include "game/cashlink/flow/cash_link_reward_grant.h"

#include "engine/base/error.h"
#include "engine/base/seam.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/flow_seams.h"

namespace pondero {

CashLinkRewardGrant::CashLinkRewardGrant(std::function<void(int)> addBulbs,
                                         std::function<void(int)> fly)
    : _addBulbs(std::move(addBulbs)), _fly(std::move(fly)) {
  // Checking both here lets Grant call them without a test.
  if (!_addBulbs) throw ArgumentError("addBulbs: required");
  if (!_fly) throw ArgumentError("fly: required");
}

CashLinkRewardGrant CashLinkRewardGrant::CreateDefault() {
  return {[](int amount) { GameServices::Get<EconomyManager>().AddBulb(amount, Source); },
          FlyFromScreenCenter};
}

void CashLinkRewardGrant::Grant(int amount) const {
  // The wallet comes first, so a flight that throws cannot cost the player the bulbs.
  _addBulbs(amount);
  _fly(amount);
}

void CashLinkRewardGrant::FlyFromScreenCenter(int amount) {
  Seam<IBulbFlights>().FlyFromScreenCenter(amount);
}

}  // namespace pondero
