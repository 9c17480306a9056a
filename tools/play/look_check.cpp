/*
 * Takes snapshots of how a thing's renderers draw and puts the differences between two snapshots
 * into words. LookOf builds a Look from a PictureOf for each picture, then ranks the thing against
 * its neighbours on the stage. LookChanges is the one place where tolerances apply: MarkMoving and
 * LookLeft both go through it, so a change there shifts what they count as well. LooksOfThings
 * builds the kind of map that LookLeft searches as `before` and `atStart`. Noted looks are kept by
 * name for the whole process, apart from any stage.
 */
#include "tools/play/look_check.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/bone_pin.h"
#include "engine/base/strings.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/dragger.h"
#include "tools/play/script_text.h"

namespace pondero::play {
namespace {

// What a player would not see change.
constexpr float kScaleShare = 0.03f;
constexpr float kDegrees = 3;
// Held against each channel by itself: opacity going from 1 to 0.95 passes, from 1 to 0.9 is
// reported.
constexpr float kColor = 0.06f;
constexpr float kFill = 0.05f;

// Full transparency counts as hidden, so a picture that fades out is reported as no longer shown,
// not as a change of opacity.
bool IsShown(const Renderer& renderer) {
  return renderer.IsActiveAndEnabled() && !renderer.forcedOff && renderer.color.a > 0;
}

// Pictures and characters; particles drift on, and a mask draws nothing of its own.
bool IsPicture(const Renderer& renderer) {
  return !ComponentCast<const ParticleSystem>(renderer) &&
         !ComponentCast<const SpriteMask>(renderer);
}

// Only lengths are compared, so the object must lie beneath the root: with the root at
// "Stage/cup", "Stage/cup/lid" is cut after 10 characters and gives "lid".
std::string PathWithin(const Ref<Object>& object, const Ref<Object>& root) {
  if (object == root) return "";
  const std::string path = object->Path(), rootPath = root->Path();
  return path.size() > rootPath.size() ? path.substr(rootPath.size() + 1) : path;
}

// Moved on by a tween or a bone, on it or on what carries it within the thing.
bool IsMovedOn(const Ref<Object>& object, const Ref<Object>& thing) {
  // The thing itself is tested before the walk stops, so a tween on it marks every picture it
  // carries, while one on its parents does not count.
  for (Ref<Object> step = object; step; step = step->Parent()) {
    if (IsTweening(step) || step->Get<BonePin>()) return true;
    if (step == thing) break;
  }
  return false;
}

Look::Picture PictureOf(const Renderer& renderer) {
  Look::Picture picture;
  picture.isShown = IsShown(renderer);
  const Affine& pose = renderer.LocalToWorld();
  Vec2 x = pose.x.XY();
  const Vec2 y = pose.y.XY();
  // A negative cross product means that the axes have swapped hands. A flip of the renderer's own
  // swaps them once more, so a mirrored pose with flipX set reads as unmirrored; a sprite's two
  // flips together cancel out.
  bool mirrored = Cross(x, y) < 0;
  if (const auto* sprite = ComponentCast<const Sprite>(renderer)) {
    mirrored ^= sprite->flipX != sprite->flipY;
    picture.shows = sprite->image ? std::string(sprite->image.Name()) : "nothing";
    picture.fill = sprite->fill;
  } else if (const auto* animator = ComponentCast<const Animator>(renderer)) {
    mirrored ^= animator->flipX;
    picture.shows = animator->state.empty() ? "its idle state" : animator->state;
  }
  // Turned half round about its upright, a picture is mirrored, not upside down.
  if (Cross(x, y) < 0) x = -x;
  // Lengths carry no sign, so a mirror shows only in isMirrored. Axes (-2,0) and (0,1) cross to
  // -2: mirrored, scale 2 by 1, and an angle of 0 rather than 180, since x was negated above.
  picture.scale = {pose.x.XY().Length(), y.Length()};
  picture.isMirrored = mirrored;
  // An axis squeezed to almost nothing has no direction to measure.
  picture.angle = x.Length() > 1e-4f ? x.Angle() : 0;
  picture.color = renderer.color;
  picture.layer = renderer.sortingLayer.Depth();
  picture.order = renderer.order;
  return picture;
}

// Avoids dividing by nearly zero: 99 marks a size that grew from nothing, far beyond the
// tolerance, and 1 means that it was nothing and still is.
float Share(float now, float then) { return then > 1e-4f ? now / then : (now > 1e-4f ? 99 : 1); }

std::string Named(const std::string& path) { return path.empty() ? "it" : path; }

}  // namespace

// Without a thing the look is empty; without a stage only `over` stays empty.
Look LookOf(const Ref<Object>& thing, const Ref<Object>& stage) {
  Look look;
  if (!thing) return look;
  look.isTweened = IsTweening(thing);
  std::vector<std::pair<Box, std::vector<int>>> own;
  // Hidden renderers are recorded too, or LookChanges could not tell that one has come into view
  // or gone.
  for (const Ref<Renderer>& renderer : thing->GetAllInChildren<Renderer>(Inactive::Include)) {
    if (!IsPicture(*renderer)) continue;
    if (ComponentCast<const Animator>(*renderer)) look.isAnimated = true;
    Look::Picture picture = PictureOf(*renderer);
    picture.isMoving = IsMovedOn(renderer->GetObject(), thing);
    look.pictures[PathWithin(renderer->GetObject(), thing)] = picture;
    // Only what is shown and has an extent can be covered by a neighbour.
    if (picture.isShown && !renderer->LocalBounds().IsEmpty())
      own.emplace_back(renderer->Bounds(), DrawRank(renderer->GetObject()));
  }
  if (!stage || own.empty()) return look;
  for (const Ref<Renderer>& renderer : stage->GetAllInChildren<Renderer>()) {
    const Ref<Object> object = renderer->GetObject();
    if (object->IsInside(thing) || !IsPicture(*renderer) || !IsShown(*renderer)) continue;
    // A picture that carries the thing, as its parent, is no neighbour of it.
    if (thing->IsInside(object)) continue;
    const Box box = renderer->Bounds();
    std::optional<bool> isOver;
    for (const auto& [mine, rank] : own) {
      if (!mine.Overlaps(box)) continue;
      const bool over = DrawRank(object) > rank;
      // Stays unset until the first overlap, so that a picture which touches nothing gets no
      // entry. After that it holds only while the neighbour ranks above every own picture it
      // overlaps: above one and below another gives false.
      isOver = isOver.value_or(true) && over;
    }
    if (isOver) look.over[PathWithin(object, stage)] = *isOver;
  }
  return look;
}

// Goes by the paths of `then`, so a picture found only in `now` gives no phrase.
std::vector<std::string> LookChanges(const Look& then, const Look& now) {
  std::vector<std::string> changes;
  if (then.isTweened) return changes;
  for (const auto& [path, was] : then.pictures) {
    const auto found = now.pictures.find(path);
    // A picture that is gone altogether is passed over; hiding is told by isShown on a picture
    // that both looks have.
    if (found == now.pictures.end()) continue;
    const Look::Picture& is = found->second;
    // A character moves its own parts as it likes: only the whole of it counts.
    if (then.isAnimated && !path.empty()) continue;
    const std::string name = Named(path);
    if (was.isShown != is.isShown) {
      changes.push_back(fmt::format("{} {}", name, is.isShown ? "shows" : "no longer shows"));
      // Coming into view or leaving it says enough; the other differences would only add noise.
      continue;
    }
    // Both are hidden here, and what differs between hidden pictures can't be seen.
    if (!is.isShown) continue;
    if (was.shows != is.shows)
      changes.push_back(fmt::format("{} shows {}, not {}", name, is.shows, was.shows));
    if (was.layer != is.layer || was.order != is.order)
      changes.push_back(fmt::format("{} is drawn at order {} of layer {}, not {} of {}", name,
                                    is.order, is.layer, was.order, was.layer));
    // What it shows and its drawing order have been compared by now even for a moving picture;
    // only pose, tint, opacity and fill are left out.
    if (was.isMoving || is.isMoving) continue;
    // Mirrored, it is turned too, as it shows the other side.
    if (was.isMirrored != is.isMirrored)
      changes.push_back(fmt::format("{} is {}", name, is.isMirrored ? "mirrored" : "unmirrored"));
    else if (const float turn = DeltaAngle(was.angle, is.angle); std::abs(turn) > kDegrees)
      changes.push_back(fmt::format("{} is turned by {:.0f} degrees", name, turn));
    // The geometric mean of both axes' ratios gives one figure: from 2 by 2 to 1.4 by 1.4 is 0.70,
    // while twice as wide and half as high comes to 1.
    const float share = std::sqrt(Share(is.scale.x, was.scale.x) * Share(is.scale.y, was.scale.y));
    if (std::abs(share - 1) > kScaleShare)
      changes.push_back(fmt::format("{} is drawn at {:.2f} of its size", name, share));
    if (std::abs(was.color.a - is.color.a) > kColor)
      changes.push_back(fmt::format("{} is {:.0f}% opaque, not {:.0f}%", name, is.color.a * 100,
                                    was.color.a * 100));
    if (std::abs(was.color.r - is.color.r) > kColor ||
        std::abs(was.color.g - is.color.g) > kColor || std::abs(was.color.b - is.color.b) > kColor)
      changes.push_back(fmt::format("{} is tinted {:.2f},{:.2f},{:.2f}, not {:.2f},{:.2f},{:.2f}",
                                    name, is.color.r, is.color.g, is.color.b, was.color.r,
                                    was.color.g, was.color.b));
    if (std::abs(was.fill - is.fill) > kFill)
      changes.push_back(
          fmt::format("{} shows {:.2f} of itself, not {:.2f}", name, is.fill, was.fill));
  }
  for (const auto& [path, wasOver] : then.over) {
    const auto found = now.over.find(path);
    if (found == now.over.end() || !found->second || wasOver) continue;
    changes.push_back(fmt::format("it is drawn behind {}", path));
  }
  return changes;
}

ThingLooks LooksOfThings(const Ref<LevelStageBase>& stage) {
  ThingLooks looks;
  if (!stage) return looks;
  const Ref<Object> root = stage->GetObject();
  for (const Ref<Dragger>& dragger : root->GetAllInChildren<Dragger>()) {
    const Ref<Object> thing = dragger->GetObject();
    looks.emplace(thing, LookOf(thing, root));
  }
  return looks;
}

// Pictures that only one of the looks has keep their mark, and a mark once set is never cleared.
void MarkMoving(Look& look, const Look& later) {
  for (auto& [path, picture] : look.pictures) {
    const auto found = later.pictures.find(path);
    if (found == later.pictures.end()) continue;
    // The later picture takes on this one's state, visibility and order, so that only pose, tint,
    // opacity and fill can still differ. A character that changes its state between the looks is
    // not moving for that alone.
    Look::Picture still = found->second;
    still.shows = picture.shows;
    still.isShown = picture.isShown;
    still.layer = picture.layer;
    still.order = picture.order;
    // Fresh looks have isAnimated and isTweened unset, which would otherwise make LookChanges skip
    // the pair. A size of 1 that is 1.1 later marks the picture; 1.02 lies within the tolerance.
    Look a, b;
    a.pictures[""] = picture;
    b.pictures[""] = still;
    if (!LookChanges(a, b).empty()) picture.isMoving = true;
  }
}

std::optional<std::string> LookLeft(const Ref<LevelStageBase>& stage, const Ref<Object>& thing,
                                    const ThingLooks& before, const ThingLooks& atStart,
                                    std::optional<Vec2> home) {
  if (!stage || !thing) return {};
  return LookLeft(LookOf(thing, stage->GetObject()), thing, before, atStart, home);
}

// Changes are measured against the look before the try. A thing missing from `before` has nothing
// to be measured against and gives no finding.
std::optional<std::string> LookLeft(const Look& now, const Ref<Object>& thing,
                                    const ThingLooks& before, const ThingLooks& atStart,
                                    std::optional<Vec2> home) {
  const auto then = before.find(thing);
  if (!thing || then == before.end()) return {};
  const std::vector<std::string> changes = LookChanges(then->second, now);
  if (changes.empty()) return {};
  const auto began = atStart.find(thing);
  // Back at home, the look at the start of the attempt is just as good. A thing tinted by an
  // earlier try and now home in its first colour differs from `before` but matches `atStart`, so
  // nothing is reported.
  if (home && Distance(thing->Position().XY(), *home) <= kHomeTolerance && began != atStart.end() &&
      LookChanges(began->second, now).empty())
    return {};
  return Join(changes, ", ");
}

namespace {
// Built on first use and kept until the process ends, so notes outlive the stage they were taken
// on.
std::map<std::string, Look>& Noted() {
  static std::map<std::string, Look> noted;
  return noted;
}
}  // namespace

// A second note under the same name replaces the first.
void NoteLook(const std::string& name, Look look) { Noted()[name] = std::move(look); }

// Null if nothing was noted by that name. The pointer stays good as other names are added, since
// map entries don't move, but a new note of the same name changes the look it points to.
const Look* NotedLook(const std::string& name) {
  const auto found = Noted().find(name);
  return found == Noted().end() ? nullptr : &found->second;
}

}  // namespace pondero::play
