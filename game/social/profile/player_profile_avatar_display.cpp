/*
 * Puts a catalog entry's picture and frame colour into two images, or hides both when there is
 * nothing to show.
 */
#include "game/social/profile/player_profile_avatar_display.h"

namespace pondero {

REGISTER_COMPONENT(PlayerProfileAvatarDisplay);

void PlayerProfileAvatarDisplay::Apply(const std::optional<PlayerProfileSnapshot>& profile) {
  if (!profile) return Clear();
  ApplyAvatarIndex(profile->AvatarIndex());
}

void PlayerProfileAvatarDisplay::ApplyAvatarIndex(int avatarIndex) {
  // Null for a missing catalog and for an empty one alike.
  const PlayerProfileAvatarCatalogEntry* entry =
      avatarCatalog ? avatarCatalog->GetEntry(avatarIndex) : nullptr;
  if (!entry) return Clear();
  const bool hasPicture = static_cast<bool>(entry->AvatarSprite());
  avatarImage->image = entry->AvatarSprite();
  // The frame follows the picture, so an entry without one leaves no empty frame on screen.
  avatarImage->SetEnabled(hasPicture);
  frameImage->color = entry->FrameColor();
  frameImage->SetEnabled(hasPicture);
}

void PlayerProfileAvatarDisplay::Clear() {
  // The frame's colour may stay, since ApplyAvatarIndex sets it again before showing the frame.
  avatarImage->image = {};
  avatarImage->SetEnabled(false);
  frameImage->SetEnabled(false);
}

}  // namespace pondero
