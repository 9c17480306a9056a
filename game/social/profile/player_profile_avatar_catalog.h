#pragma once

#include <memory>
#include <string>

#include "engine/assets/picture.h"
#include "engine/base/color.h"
#include "engine/base/list.h"
#include "engine/scene/fields.h"
#include "game/libs/prelude.h"

namespace pondero {

struct PlayerProfileAvatarCatalogEntry {
  Picture avatarSprite;  // may be missing
  Color frameColor;
  RECORD_FIELDS(avatarSprite, frameColor)

  const Picture& AvatarSprite() const { return avatarSprite; }
  Color FrameColor() const { return frameColor; }
};

// The avatars a player may choose; the place in the list is the avatar's index. It is a file of
// its own (content/social/avatars.yaml), which every avatar on screen names.
class PlayerProfileAvatarCatalog {
 public:
  List<PlayerProfileAvatarCatalogEntry> avatarEntries;
  RECORD_FIELDS(avatarEntries)

  // Loaded once a run; a fault in the file is reported with its line.
  static std::shared_ptr<const PlayerProfileAvatarCatalog> Load(const std::string& name);

  int AvatarCount() const { return avatarEntries.Count(); }
  // Into 0 .. count - 1; 0 when there are none.
  int ClampIndex(int avatarIndex) const;
  // The entry at the clamped index: the last for one beyond the list. Null when there are none.
  const PlayerProfileAvatarCatalogEntry* GetEntry(int avatarIndex) const;
  Picture GetAvatar(int avatarIndex) const;
  // White without an entry.
  Color GetFrameColor(int avatarIndex) const;
};

// A field that names the catalog's file, "content/social/avatars".
struct AvatarCatalogField {
  std::shared_ptr<const PlayerProfileAvatarCatalog> catalog;

  explicit operator bool() const { return catalog != nullptr; }
  const PlayerProfileAvatarCatalog* operator->() const { return catalog.get(); }
};

}  // namespace pondero

namespace engine {
template <>
struct FieldTraits<pondero::AvatarCatalogField> {
  static void Read(pondero::AvatarCatalogField& field, const DataNode& node, const FieldContext&);
};
}  // namespace engine
