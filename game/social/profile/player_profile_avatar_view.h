/*
 * Declares a clickable cell that shows an avatar by its index, with a mark for the selected one.
 */
#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "game/social/profile/player_profile_avatar_display.h"

namespace pondero {

// One cell of the editor's grid of avatars.
class PlayerProfileAvatarView final : public Component {
 public:
  Ref<Button> button;
  Ref<PlayerProfileAvatarDisplay> avatarDisplay;
  Ref<Object> selectedIndicatorRoot;
  FIELDS(Component, button, avatarDisplay, selectedIndicatorRoot)

  void Initialize(int avatarIndex, std::function<void(int)> onSelected);
  // Changes this cell's mark alone; whoever holds the cells must unmark the one selected before.
  void SetSelected(bool isSelected) { selectedIndicatorRoot->SetActive(isSelected); }
  int AvatarIndex() const { return _avatarIndex; }

  void OnCreate() override;

 private:
  // Before Initialize this is 0, which is also the index of a real avatar.
  int _avatarIndex = 0;
  std::function<void(int)> _onSelected;
};

}  // namespace pondero
