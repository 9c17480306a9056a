/*
 * Sets up a cell with its avatar and passes the cell's index to a callback on a click.
 */
#include "game/social/profile/player_profile_avatar_view.h"

namespace pondero {

REGISTER_COMPONENT(PlayerProfileAvatarView);

void PlayerProfileAvatarView::OnCreate() {
  // Index and callback are read at the click, so Initialize can run again without reconnecting.
  // Before it has run there is no callback.
  On(button->onClick, [this] {
    if (_onSelected) _onSelected(_avatarIndex);
  });
}

void PlayerProfileAvatarView::Initialize(int avatarIndex, std::function<void(int)> onSelected) {
  _avatarIndex = avatarIndex;
  _onSelected = std::move(onSelected);
  SetSelected(false);
  avatarDisplay->ApplyAvatarIndex(avatarIndex);
}

}  // namespace pondero
