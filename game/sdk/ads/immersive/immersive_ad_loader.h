#pragma once

#include "game/sdk/ads/immersive/immersive_ad_preloader.h"

namespace pondero {

// A place in a scene for a display ad. It decides once, when it starts: the preloaded ad in its
// frame, else the promotion tile, or nothing at all for a player who sees no ads.
class ImmersiveAdLoader : public Component {
 public:
  Ref<Object> _staticCrossPromoHolder;
  Ref<Object> _immersiveAdFrame;
  ImmersivePlacement _placement = ImmersivePlacement::OneByOne;
  Vec3 _localPosition;
  Vec3 _localRotation;
  float _localScale = 1;
  FIELDS(Component, _staticCrossPromoHolder, _immersiveAdFrame, _placement, _localPosition,
         _localRotation, _localScale)

  void OnStart() override;

 private:
  void SetAdVisibility(bool showImmersive);

  std::shared_ptr<platform::IInGameAd> _adObject;
};

}  // namespace pondero
