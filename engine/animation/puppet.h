#pragma once

#include <functional>

#include "engine/animation/character.h"
#include "engine/render/quad.h"

namespace engine {

// A character in one state, with all its looks laid over each other. It knows no clock: it tells
// the pose and the pictures of any moment.
class Puppet {
 public:
  Puppet(const Character& character, const AnimationState& state);

  float Length() const { return _length; }
  const Rig& Skeleton() const { return *_rig; }

  // One for each bone.
  std::vector<BonePose> PosesAt(float time) const;
  std::vector<Affine> PlaceBones(std::span<const BonePose> poses) const;
  // Back to front, in the character's own space.
  void ForEachQuad(std::span<const BonePose> poses, float time,
                   const std::function<void(Quad)>& visit) const;
  // What shows on `bone` and the bones it carries, in the character's own space, leaving out what
  // floats about them (tears, sparkles); empty if nothing does.
  Box BoundsOn(std::span<const BonePose> poses, float time, int bone) const;

 private:
  struct BoneTrack {
    int bone;
    const Track* track;
    const Keyframes* keys;
    float period;
  };
  // A slot or an extra, ready to draw.
  struct Piece {
    const FlipBook* image;
    float size;
    int bone;
    Color color;
    const Extra* extra = nullptr;
    // The picture of a book of one page, and its rect, as most are: they are drawn in every frame,
    // and the book and its picture's bounds lie elsewhere in memory.
    Picture still;
    Box stillRect;
  };

  void AddLayer(const LookPtr& look, std::span<const LookPtr> without);
  void BindBones(std::optional<float> length);
  void BindPieces();
  Color ColorNamed(std::string name) const;
  void VisitCopies(const Piece& piece, const Quad& onBone, float time,
                   const std::function<void(Quad)>& visit) const;

  std::shared_ptr<const Rig> _rig;
  float _scale;
  float _length = 0;
  std::vector<LookPtr> _layers;  // These own what the tracks and pieces point to.
  std::vector<Placement> _builds;
  std::vector<BoneTrack> _tracks;
  std::vector<Piece> _pieces;
};

}  // namespace engine
