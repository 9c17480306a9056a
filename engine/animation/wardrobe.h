#pragma once

#include <filesystem>
#include <set>

#include "engine/animation/character.h"

namespace engine {

// Everything that a look may name.
struct LookStock {
  template <class T>
  using Named = std::map<std::string, T, std::less<>>;

  Named<Picture> pictures;
  Named<LookPtr> overlays, faces, motions;
  Named<std::shared_ptr<const Rig>> rigs;
  std::set<std::string, std::less<>> bones, parts, colors;  // Of any rig.
};

// What content/characters holds, and what each level's folder adds to it. Throws ContentError.
// What a folder adds lives as long as a character read from it, and is read again after that.
class Wardrobe {
 public:
  using Cast = LookStock::Named<Character>;

  Wardrobe();

  const LookStock& Shared() const { return _stock; }
  const Cast& SharedCast() const { return _cast; }
  Character ReadCharacter(const DataNode& node);

 private:
  struct Folder {
    Cast cast;
    AnimationStates states;
  };

  void LoadRigsAndLooks();
  std::shared_ptr<const Folder> Open(const std::filesystem::path& folder);
  void AddCast(const DataNode& characters, Cast& cast) const;
  Character Describe(const DataNode& node, const Cast& local) const;

  LookStock _stock;
  Cast _cast;
  // Held by the states of each character read from them.
  std::map<std::filesystem::path, std::weak_ptr<const Folder>> _folders;
};

}  // namespace engine
