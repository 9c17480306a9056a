/*
 * Shows the bulb balance, adjusted for rewards still in flight, and opens the shop on a tap. The
 * count is drawn on enabling and whenever the balance or the pending flights change; both signals
 * are needed, as the shown number depends on both.
 */
#include "game/screens/widgets/bulb_button.h"

#include "game/core/localization/amount_text.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "game/extras/flights/reward_flight_target.h"
#include "game/screens/shop/shop_layout.h"

namespace pondero {

REGISTER_COMPONENT(BulbButton);

void BulbButton::OnCreate() {
  ButtonBase::OnCreate();
  // A button that is not interactable takes no taps, which keeps OnClick from opening the shop.
  GetButton()->interactable = opensShop;
  RewardFlightTarget::Attach(this, RewardKind::Bulb, bulbIcon->GetRect(), Rect::Of(this));
  On(GameServices::Get<EconomyManager>().OnBulbCountChanged, [this] { Render(); });
  On(RewardFlightPending::Changed, [this] { Render(); });
}

void BulbButton::Render() {
  const int balance = GameServices::Get<EconomyManager>().BulbCount();
  bulbCountText->SetText(AmountText(RewardFlightPending::Shown(RewardKind::Bulb, balance)));
}

void BulbButton::OnClick() {
  ButtonBase::OnClick();
  ShopLayout::InitializeAndNavigateAsync("bulb_button");
}

}  // namespace pondero
