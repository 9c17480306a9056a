#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/libs/prelude.h"

namespace pondero {

class DailyGiftSettings;

// One day of the menu. The final day's look is fixed in its scene: it only takes its picture.
class DailyGiftView final : public Component {
 public:
  Ref<Label> dayText, coinAmountText;
  Ref<Image> giftImage, backgroundImage, headerImage;
  Ref<Object> frame, claimedIcon;
  bool isFinal = false;
  FIELDS(Component, dayText, coinAmountText, giftImage, backgroundImage, headerImage, frame,
         claimedIcon, isFinal)

  void SetView(int dayNo);
  // Where the day's bulbs fly from.
  Ref<Rect> GiftRect() const;

 private:
  void SetGiftImage(int dayNo, const DailyGiftSettings& settings);
  void SetVisual(int dayNo, const DailyGiftSettings& settings);
};

}  // namespace pondero
