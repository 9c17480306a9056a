#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class WelcomeBackAmountFormat { Number, Count, Duration };

// One item of the gift: its icon, its amount, and where its flight starts.
class WelcomeBackRewardCell final : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> amountText;
  Ref<Rect> flightSource;  // Where the item's flight starts when the gift is claimed.
  FIELDS(Component, icon, amountText, flightSource)

  // Shown only for an amount above zero.
  void Bind(int amount, WelcomeBackAmountFormat format);
  static std::string FormatAmount(int amount, WelcomeBackAmountFormat format);
};

}  // namespace pondero
