#pragma once

#include "game/core/ui/buttons.h"

namespace pondero {

// Opens the games service's achievement screen, or its sign-in for a player who is signed out.
class AchievementsButton final : public ButtonBase {
  void OnClick() override;
};

}  // namespace pondero
