/*
 * Fills one spot in a scene when it starts, with the ad the preloader holds at that moment or else
 * the promotion tile. It does not look again later.
 */
#include "game/sdk/ads/immersive/immersive_ad_loader.h"

#include "game/sdk/ads/pacing/ad_free_bindings.h"

namespace pondero {

void ImmersiveAdLoader::OnStart() {
  const IAdPurchases& purchases = Seam<IAdPurchases>();
  if (AdFreeLevelState::HidesLevelPromos(purchases.IsAdsRemoved(),
                                         purchases.IsTimedAdFreeActive()) ||
      !ImmersiveAdPreloader::IsSwitchedOn()) {
    // Leaves before SetAdVisibility, which would otherwise turn on one of the two.
    return Hide();
  }
  _adObject = ImmersiveAdPreloader::Instance()->GetImmersiveInGameAd(_placement);
  SetAdVisibility(_adObject != nullptr);
  if (!_adObject) return;

  // The surface exists only once ShowIn returns it, so it is placed afterwards.
  const Ref<Object> surface = _adObject->ShowIn(_immersiveAdFrame);
  surface->SetLocalPosition(_localPosition);
  surface->SetLocalAngles(_localRotation);
  surface->SetScale(_localScale);
}

void ImmersiveAdLoader::SetAdVisibility(bool showImmersive) {
  _immersiveAdFrame->SetActive(showImmersive);
  _staticCrossPromoHolder->SetActive(!showImmersive);
}

REGISTER_COMPONENT(ImmersiveAdLoader);

}  // namespace pondero
