/*
 * Builds a character in one state and tells what it shows at a given time. The constructor gathers
 * looks in order of rank, flattens them into `_layers`, and binds these to the rig as builds,
 * tracks and pieces. After that nothing changes. To draw, PosesAt samples the tracks, and
 * ForEachQuad places the bones, goes through the pieces and hands extras to VisitCopies. Poses are
 * passed in by the caller, so they may be blended between the two steps, but there must be one for
 * each bone.
 */
#include "engine/animation/puppet.h"

#include "engine/animation/wardrobe.h"
#include "engine/base/global.h"

namespace engine {
namespace {

// For a state that gives no length and has neither motions nor tracks of its own.
constexpr float kDefaultLength = 1;

// The rig's own motion of that name, or else the shared one.
const LookPtr& MotionOf(const Rig& rig, const std::string& name) {
  const auto own = rig.motions.find(name);
  // `at` throws on an unknown name. Names from looks were checked against the shared motions as
  // they were read.
  return own != rig.motions.end() ? own->second : Global<Wardrobe>().Shared().motions.at(name);
}

Box RectOf(const Picture& picture, float size) {
  const Box bounds = picture.Bounds();
  const float longest = std::max(bounds.Width(), bounds.Height());
  // A 4 by 8 picture at size 2 gets the factor 0.25 and becomes 1 by 2. Scaling both corners keeps
  // the origin where it is.
  const float factor = size > 0 && longest > 0 ? size / longest : 1;
  return {bounds.min * factor, bounds.max * factor};
}

}  // namespace

Puppet::Puppet(const Character& character, const AnimationState& state)
    : _rig(character.rig), _scale(character.scale) {
  // The character's own motions, such as sitting, go on beneath those of each state.
  std::vector<LookPtr> dress{_rig->look}, motions;
  dress.insert(dress.end(), character.looks.begin(), character.looks.end());
  for (const LookPtr& look : dress) {
    for (const std::string& name : look->motions) motions.push_back(MotionOf(*_rig, name));
  }
  for (const std::string& name : state.look->motions) {
    motions.push_back(MotionOf(*_rig, name));
    // Only the state's motions count towards the length: periods of 1 and 1.6 give 1.6, whatever
    // the dress brings.
    _length = std::max(_length, motions.back()->keys.period);
  }
  if (!state.look->keys.tracks.empty()) _length = std::max(_length, state.look->keys.period);
  _length = state.length.value_or(_length > 0 ? _length : kDefaultLength);
  const bool hasPictures =
      std::ranges::any_of(dress, [](auto& look) { return !look->parts.empty(); });
  // Something with parts of its own should not stand frozen. Where only the state brings a
  // picture, no idle motion is added.
  if (motions.empty() && hasPictures) motions.push_back(MotionOf(*_rig, "idle"));

  std::vector<LookPtr> looks = dress, without;
  looks.insert(looks.end(), motions.begin(), motions.end());
  looks.push_back(state.look);
  LookPtr face;
  // Only the looks listed here are asked for a face and for what to go without, not the overlays
  // they bring.
  for (const LookPtr& look : looks) {
    if (look->face) face = look->face;
    without.insert(without.end(), look->without.begin(), look->without.end());
  }
  // Only the last face counts, and what a state says of single parts beats even that.
  if (face) looks.insert(looks.end() - 1, face);
  // `_layers` must be complete before the two Bind calls, which both read it from first to last.
  for (const LookPtr& look : looks) AddLayer(look, without);

  BindBones(state.length);
  BindPieces();
}

void Puppet::AddLayer(const LookPtr& look, std::span<const LookPtr> without) {
  // Looks are compared by pointer, which works because overlays are shared from the stock. A look
  // met twice keeps its first, lower place.
  if (std::ranges::count(without, look) || std::ranges::count(_layers, look)) return;
  // Overlays go in first, so they lie beneath the look that brings them and it can override them.
  // This ends because an overlay can only name those read before it.
  for (const LookPtr& overlay : look->overlays) AddLayer(overlay, without);
  _layers.push_back(look);
}

void Puppet::BindBones(std::optional<float> length) {
  for (const Rig::Bone& bone : _rig->bones) _builds.push_back(bone.rest);
  for (const LookPtr& look : _layers) {
    for (const auto& [name, change] : look->bones) {
      const int bone = _rig->FindBone(name);
      if (bone == Rig::kNoBone) continue;
      const Placement& rest = _rig->bones[bone].rest;
      // Each change starts from the rest, not from the layer below: offsets of 1 and then 2 give
      // 2, not 3.
      _builds[bone] = {rest.at + change.at,
                       rest.angle + change.angle,
                       {rest.scale.x * change.scale.x, rest.scale.y * change.scale.y}};
    }
    // What plays once is stretched to the state's length; a loop keeps its own pace.
    const Keyframes& keys = look->keys;
    const float period = keys.loop ? keys.period : length.value_or(keys.period);
    for (const Track& track : keys.tracks) {
      const int bone = _rig->FindBone(track.bone);
      if (bone != Rig::kNoBone) _tracks.push_back({bone, &track, &keys, period});
    }
  }
}

void Puppet::BindPieces() {
  std::map<std::string, const FlipBook*> parts;
  std::vector<const Extra*> extras;
  Color tint;
  float size = 0;
  for (const LookPtr& look : _layers) {
    // Parts replace each other, while extras add up and tints multiply.
    for (const auto& [part, image] : look->parts) parts[part] = &image;
    for (const Extra& extra : look->extras) extras.push_back(&extra);
    if (look->size > 0) size = look->size;
    tint = tint * look->tint;
  }

  // Slot n lies at depth 2n, and what is over it at 2n + 1.
  std::multimap<int, Piece> byDepth;
  std::map<std::string, int> depthOver;
  int depth = 0;
  for (const Rig::Slot& slot : _rig->slots) {
    if (const auto part = parts.find(slot.part); part != parts.end()) {
      byDepth.emplace(depth, Piece{part->second, slot.part == "picture" ? size : 0, slot.bone,
                                   ColorNamed(slot.color) * tint});
    }
    // Noted even if the slot shows nothing, so an extra can lie over an empty part. With slots
    // `body` and `head`, the depths are 0 and 2, an extra over `body` gets 1, and a free one gets
    // 4.
    depthOver[slot.part] = depth + 1;
    depth += 2;
  }
  for (const Extra* extra : extras) {
    const auto over = depthOver.find(extra->over);
    const bool isWorn = over != depthOver.end();
    // A rig without that bone carries the extra on its first one.
    const Piece piece{&extra->image, extra->size, std::max(_rig->FindBone(extra->bone), 0),
                      ColorNamed(extra->color) * (isWorn ? tint : Color()), extra};
    // A multimap keeps equal keys in order of insertion, so extras of later layers lie in front.
    byDepth.emplace(extra->behind ? -1 : isWorn ? over->second : depth, piece);
  }
  for (const auto& [_, piece] : byDepth) {
    _pieces.push_back(piece);
    if (piece.image->pages.size() != 1) continue;
    _pieces.back().still = piece.image->pages.front().picture;
    if (_pieces.back().still) _pieces.back().stillRect = RectOf(_pieces.back().still, piece.size);
  }
}

// Follows names such as sleeves -> shirt -> red. Names that lead nowhere, or in a ring, are white.
Color Puppet::ColorNamed(std::string name) const {
  constexpr int kLongestChain = 8;
  for (int step = 0; step < kLongestChain; ++step) {
    // Searched from the back, so the latest layer that has the name wins.
    const auto look = std::find_if(_layers.rbegin(), _layers.rend(), [&](const LookPtr& layer) {
      return layer->colors.contains(name);
    });
    if (look == _layers.rend()) break;
    name = (*look)->colors.at(name);
  }
  return Color::Parse(name).value_or(Color());
}

std::vector<BonePose> Puppet::PosesAt(float time) const {
  std::vector<BonePose> poses(_builds.size());
  for (const auto& [bone, track, keys, period] : _tracks) {
    // Tracks are in layer order, so a later one overwrites the same channel rather than adding to
    // it. Channels without a track keep the default, which leaves the bone at its build.
    poses[bone].*track->channel = keys->Sample(track->values, time / period);
  }
  return poses;
}

std::vector<Affine> Puppet::PlaceBones(std::span<const BonePose> poses) const {
  const Affine whole = Affine::Pose({}, {}, {_scale, _scale, 1});
  std::vector<Affine> places;
  for (size_t index = 0; index < poses.size(); ++index) {
    const Rig::Bone& bone = _rig->bones[index];
    Placement build = _builds[index];
    // Parents come first in the rig, so the parent's place is already there.
    Affine parent = bone.parent == Rig::kNoBone ? whole : places[bone.parent];
    if (bone.mirror) {
      // Flipping the parent's x axis mirrors the limb with its turns and pictures. Negating the
      // build's x as well cancels the flip for the joint: at x = 2, -2 along the flipped axis is
      // the same spot.
      parent.x = -parent.x;
      build.at.x = -build.at.x;
    }
    places.push_back(parent * build.Posed(poses[index]));
  }
  return places;
}

void Puppet::ForEachQuad(std::span<const BonePose> poses, float time,
                         const std::function<void(Quad)>& visit) const {
  const std::vector<Affine> places = PlaceBones(poses);
  for (const Piece& piece : _pieces) {
    Quad quad{.picture = piece.still ? piece.still : piece.image->At(time),
              .transform = places[piece.bone],
              .color = piece.color};
    if (!quad.picture) continue;
    quad.rect = piece.still ? piece.stillRect : RectOf(quad.picture, piece.size);
    // Fading a bone fades all it carries: 0.5 on the arm and 0.5 on the hand leave 0.25 for the
    // hand.
    for (int bone = piece.bone; bone != Rig::kNoBone; bone = _rig->bones[bone].parent) {
      quad.color.a *= poses[bone].alpha;
    }
    if (piece.extra) {
      VisitCopies(piece, quad, time, visit);
    } else {
      visit(std::move(quad));
    }
  }
}

Box Puppet::BoundsOn(std::span<const BonePose> poses, float time, int bone) const {
  const std::vector<Affine> places = PlaceBones(poses);
  std::optional<Box> bounds;
  for (const Piece& piece : _pieces) {
    const Picture picture = piece.image->At(time);
    if (piece.extra || !picture) continue;
    float alpha = piece.color.a;
    bool carried = false;
    for (int on = piece.bone; on != Rig::kNoBone; on = _rig->bones[on].parent) {
      alpha *= poses[on].alpha;
      // The piece counts if `bone` is its own or any ancestor of it.
      carried = carried || on == bone;
    }
    if (!carried || alpha <= 0) continue;
    const Box box = places[piece.bone].Bounds(RectOf(picture, piece.size));
    bounds = bounds ? bounds->Including(box) : box;
  }
  return bounds.value_or(Box());
}

void Puppet::VisitCopies(const Piece& piece, const Quad& onBone, float time,
                         const std::function<void(Quad)>& visit) const {
  const Extra& extra = *piece.extra;
  Affine bone = onBone.transform;
  if (extra.upright) {
    const float scale = bone.y.Length();
    // Keeps the bone's origin and size but drops its turn and mirroring. The length of an axis
    // gives the scale whichever way it points.
    bone = Affine::Pose(bone.origin, {}, {scale, scale, 1});
  }
  for (int copy = 0; copy < extra.copies; ++copy) {
    // Counted in periods: four staggered copies lead by 0, 0.25, 0.5 and 0.75.
    const float lead = extra.phase + (extra.stagger ? float(copy) / extra.copies : 0);
    BonePose pose;
    for (const Track& track : extra.keys.tracks) {
      pose.*track.channel = extra.keys.Sample(track.values, time / extra.keys.period + lead);
    }
    Quad quad = onBone;
    // The copy's turn comes before its keys, so these run along turned axes. With a `turn` of 90,
    // a track on `y` sends four copies out in four directions.
    quad.transform =
        bone * extra.place.Posed({.angle = extra.turn * copy}) * Placement().Posed(pose);
    quad.color.a *= pose.alpha;
    if (quad.color.a > 0) visit(std::move(quad));
  }
}

}  // namespace engine
