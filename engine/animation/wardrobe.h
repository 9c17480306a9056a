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
    std::shared_ptr<const AnimationStates> states;
  };

  void LoadRigsAndLooks();
  const Folder& Open(const std::filesystem::path& folder);
  void AddCast(const DataNode& characters, Cast& cast) const;
  Character Describe(const DataNode& node, const Cast& local) const;

  LookStock _stock;
  Cast _cast;
  std::map<std::filesystem::path, Folder> _folders;
};

}  // namespace engine
