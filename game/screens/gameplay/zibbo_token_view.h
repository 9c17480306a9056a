#pragma once

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"

namespace pondero {

// One slot of the token row: a token, crossed out once it has been used.
class ZibboTokenView final : public UiActor {
 public:
  Ref<CanvasGroup> mistake;
  OptionalRef<Image> sepLine;
  FIELDS(UiActor, mistake, sepLine)

  void Init(bool isConsumed);
  // `shake` makes the jolt for the moment when the cross lands.
  Task<> ConsumeAsync(std::function<Tween()> shake = {});
  Task<> RestoreAsync();
  // Drops away to its own side of the screen, and ends back in its place.
  Task<> FallAsync(float duration);

 private:
  Tween _tween;
};

}  // namespace pondero
