#pragma once

#include "engine/ui/label.h"
#include "game/core/ui/buttons.h"

namespace pondero {

// The bulb balance, on which flying bulbs land. A tap opens the shop.
class BulbButton final : public ButtonBase {
 public:
  Ref<Image> bulbIcon;
  Ref<Label> bulbCountText;
  bool opensShop = true;  // Off where it only shows the balance.
  FIELDS(ButtonBase, bulbIcon, bulbCountText, opensShop)

  void OnCreate() override;
  void OnEnable() override { Render(); }

 private:
  void OnClick() override;
  void Render();
};

}  // namespace pondero
