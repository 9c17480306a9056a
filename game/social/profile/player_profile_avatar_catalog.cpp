/*
 * Loads avatar catalogs from YAML and looks up their entries by index. Load keeps what it has read
 * in a shared map, so fields that name the same file share one catalog. The picture and colour
 * lookups both go through GetEntry, which clamps the index and gives null for an empty list. The
 * field reader at the end lets content name a catalog.
 */
#include "game/social/profile/player_profile_avatar_catalog.h"

#include <map>

#include "engine/base/global.h"
#include "engine/base/math.h"
#include "engine/base/paths.h"

namespace pondero {
namespace {

using Loaded = std::map<std::string, std::shared_ptr<const PlayerProfileAvatarCatalog>>;

}  // namespace

std::shared_ptr<const PlayerProfileAvatarCatalog> PlayerProfileAvatarCatalog::Load(
    const std::string& name) {
  // A new name gets an empty slot here, filled only once the file has been read. A load that
  // throws leaves it null, and the next call tries again.
  auto& kept = Global<Loaded>()[name];
  if (!kept) {
    auto catalog = std::make_shared<PlayerProfileAvatarCatalog>();
    Fields::Of(*catalog).Read(LoadYaml(AssetPath(name + ".yaml")), {});
    kept = std::move(catalog);
  }
  return kept;
}

int PlayerProfileAvatarCatalog::ClampIndex(int avatarIndex) const {
  // The empty case needs its own answer, as the upper bound would be -1. With 5 entries, 7 becomes
  // 4 and -2 becomes 0.
  return avatarEntries.empty() ? 0 : Clamp(avatarIndex, 0, AvatarCount() - 1);
}

const PlayerProfileAvatarCatalogEntry* PlayerProfileAvatarCatalog::GetEntry(int avatarIndex) const {
  // Points into the list, so it is good only as long as the catalog is kept.
  return avatarEntries.empty() ? nullptr : &avatarEntries[ClampIndex(avatarIndex)];
}

Picture PlayerProfileAvatarCatalog::GetAvatar(int avatarIndex) const {
  const PlayerProfileAvatarCatalogEntry* entry = GetEntry(avatarIndex);
  return entry ? entry->avatarSprite : Picture();
}

Color PlayerProfileAvatarCatalog::GetFrameColor(int avatarIndex) const {
  const PlayerProfileAvatarCatalogEntry* entry = GetEntry(avatarIndex);
  return entry ? entry->frameColor : Color::White();
}

}  // namespace pondero

namespace engine {

void FieldTraits<pondero::AvatarCatalogField>::Read(pondero::AvatarCatalogField& field,
                                                    const DataNode& node, const FieldContext&) {
  try {
    field.catalog = pondero::PlayerProfileAvatarCatalog::Load(node.AsString());
  } catch (const ContentError&) {
    // Passed on unchanged, to keep what it says about the catalog's file; other errors are
    // reported against the node that named the catalog.
    throw;
  } catch (const std::exception& error) {
    node.Fail(error.what());
  }
}

}  // namespace engine
