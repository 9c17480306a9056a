#pragma once

#include <optional>

#include "engine/ui/image.h"
#include "game/social/profile/player_profile_avatar_catalog.h"
#include "game/social/profile/player_profile_snapshot.h"

namespace pondero {

// Shows one avatar of the catalog, in its frame. Content: content/social/avatar_display.yaml.
class PlayerProfileAvatarDisplay final : public Component {
 public:
  AvatarCatalogField avatarCatalog;
  Ref<Image> avatarImage, frameImage;
  FIELDS(Component, avatarCatalog, avatarImage, frameImage)

  int AvatarCount() const { return avatarCatalog ? avatarCatalog->AvatarCount() : 0; }
  void Apply(const std::optional<PlayerProfileSnapshot>& profile);
  // An index beyond the catalog shows its last avatar.
  void ApplyAvatarIndex(int avatarIndex);
  void Clear();
};

}  // namespace pondero
