/*
 * Loads the shared rigs, looks and characters once, and reads characters from folders on demand.
 * The constructor goes from pictures to looks to cast, because each step looks up names from those
 * before. ReadCharacter opens the node's folder, whose cast and states are shared while somebody
 * holds them, and Describe builds the character from its base, rig and looks.
 */
#include "engine/animation/wardrobe.h"

#include "engine/animation/look_reader.h"

namespace engine {
namespace {

constexpr const char* kSheets[] = {"content/characters/bodies.svg", "content/characters/heads.svg",
                                   "content/characters/faces.svg", "content/art/effects.svg"};

DataNode LoadShared(std::string_view name) {
  return LoadYaml(fmt::format("content/characters/{}.yaml", name));
}

}  // namespace

Wardrobe::Wardrobe() {
  for (const char* sheet : kSheets) {
    for (const Picture& picture : Picture::LoadSheet(sheet)) {
      _stock.pictures.emplace(picture.Name(), picture);
    }
  }
  LoadRigsAndLooks();
  AddCast(LoadShared("cast"), _cast);
  AddCast(LoadShared("effects"), _cast);
}

// Looks name bones and parts, and rigs have looks, so the rigs are read in two goes.
void Wardrobe::LoadRigsAndLooks() {
  const DataNode rigNodes = LoadShared("rigs");
  std::map<std::string, Rig> rigs;
  for (const auto& [name, node] : rigNodes.Entries()) {
    const Rig& rig = rigs[name] = Rig::ReadSkeleton(node);
    for (const Rig::Bone& bone : rig.bones) _stock.bones.insert(bone.name);
    for (const Rig::Slot& slot : rig.slots) {
      _stock.parts.insert(slot.part);
      // Slot colours and those of the rigs' looks make up the names that LookReader accepts, so
      // they must all be in before the first look is read.
      _stock.colors.insert(slot.color);
    }
    if (!node["look"] || !node["look"]["colors"]) continue;
    for (const auto& color : node["look"]["colors"].Entries()) _stock.colors.insert(color.key);
  }

  // The reader refers to `_stock` itself, so it sees each look as soon as it is added. Overlays
  // come first because faces and motions may name them, and an overlay may name one above it.
  const LookReader reader(_stock);
  const auto addLooks = [&](const DataNode& nodes, LookStock::Named<LookPtr>& looks) {
    for (const auto& [name, node] : nodes.Entries()) looks.emplace(name, reader.ReadLook(node));
  };
  addLooks(LoadShared("overlays"), _stock.overlays);
  addLooks(LoadShared("faces"), _stock.faces);
  addLooks(LoadShared("motions"), _stock.motions);

  for (const auto& [name, node] : rigNodes.Entries()) {
    Rig& rig = rigs[name];
    rig.look = node["look"] ? reader.ReadLook(node["look"]) : std::make_shared<PuppetLook>();
    if (node["motions"]) addLooks(node["motions"], rig.motions);
    _stock.rigs.emplace(name, std::make_shared<Rig>(std::move(rig)));
  }
}

Character Wardrobe::ReadCharacter(const DataNode& node) {
  const std::shared_ptr<const Folder> folder = Open(node.Folder());
  Character character = Describe(node, folder->cast);
  // Points at the states but shares ownership of the whole folder, which therefore lives as long
  // as a character that uses it.
  character.states = std::shared_ptr<const AnimationStates>(folder, &folder->states);
  return character;
}

std::shared_ptr<const Wardrobe::Folder> Wardrobe::Open(const std::filesystem::path& path) {
  if (const auto open = _folders.find(path); open != _folders.end()) {
    // The map does not keep folders alive: one that nobody holds any more is read again from its
    // files.
    if (auto folder = open->second.lock()) return folder;
  }
  std::erase_if(_folders, [](const auto& open) { return open.second.expired(); });
  auto folder = std::make_shared<Folder>();
  if (const auto file = path / "cast.yaml"; std::filesystem::exists(file)) {
    AddCast(LoadYaml(file), folder->cast);
  }
  if (const auto file = path / "states.yaml"; std::filesystem::exists(file)) {
    folder->states = LookReader(_stock).ReadStates(LoadYaml(file));
  }
  // Stored only after all is read, so a folder that fails to load leaves no entry.
  _folders[path] = folder;
  return folder;
}

void Wardrobe::AddCast(const DataNode& characters, Cast& cast) const {
  // The cast is passed to Describe while it grows, so a character can build on one above it.
  for (const auto& [name, node] : characters.Entries()) cast.emplace(name, Describe(node, cast));
}

Character Wardrobe::Describe(const DataNode& node, const Cast& local) const {
  if (!node.IsMapping()) {
    // The folder's own cast goes before the shared one.
    return Lookup(local.contains(node.AsString()) ? local : _cast, node, "character");
  }
  // The base is copied with its looks, and this node's look is added last, so it wins over them. A
  // rig given here replaces the base's.
  Character character = node["base"] ? Describe(node["base"], local) : Character();
  if (node["rig"]) {
    character.rig = Lookup(_stock.rigs, node["rig"], "rig");
  } else if (!character.rig) {
    character.rig = _stock.rigs.at("picture");
  }
  if (node["scale"]) character.scale = node["scale"].AsFloat();
  character.looks.push_back(LookReader(_stock).ReadLook(node, {"base", "rig", "scale"}));
  return character;
}

}  // namespace engine
