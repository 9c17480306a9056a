/*
 * Plays a character's named states and draws the result. Play finds a state and drops the cached
 * puppet, Update advances the time and the blend, and Poses samples the puppet for drawing, bounds
 * and bone queries alike, so they agree on what is shown. The puppet is built on demand and kept
 * until Play clears it. Assigning the state field alone does not replace a puppet that is already
 * made.
 */
#include "engine/animation/animator.h"

#include "engine/animation/puppet.h"
#include "engine/animation/wardrobe.h"
#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

// The blend runs on real time and not on the state's speed: 0.07 seconds after a change, the new
// pose has half the weight.
constexpr float kBlendSeconds = 0.14f;

}  // namespace

REGISTER_COMPONENT(Animator);

std::optional<AnimationState> Animator::FindState(std::string_view name) const {
  // The first match wins, so the animator's own states override those of the character.
  for (const AnimationStates* known : {&states, character.states.get()}) {
    if (!known) continue;
    if (const auto found = known->find(name); found != known->end()) return found->second;
  }
  auto look = std::make_shared<PuppetLook>();
  if (!name.empty()) {
    // A shared motion can be played by its bare name, as a state made up of that one motion. An
    // empty name skips this check and yields a look without motions, so it is always found.
    if (!Global<Wardrobe>().Shared().motions.contains(name)) return std::nullopt;
    look->motions.emplace_back(name);
  }
  return AnimationState{look};
}

const Puppet& Animator::Current() const {
  // Built here inside a const method, which is why the member is mutable. Without a rig or a known
  // state it throws, and nothing is cached.
  if (!_puppet) {
    const std::optional<AnimationState> found = FindState(state);
    if (!character.rig || !found) throw InvalidOperationError(Path() + " has nothing to play.");
    _puppet = std::make_shared<Puppet>(character, *found);
  }
  return *_puppet;
}

void Animator::Play(std::string_view name, float progress) {
  const std::optional<AnimationState> found = FindState(name);
  if (!found) {
    Log::Exception(ArgumentError(fmt::format("{} has no state '{}'.", Path(), name)));
    return;
  }
  // Only what has been seen moving is blended from.
  const bool blends = _puppet && _time > 0 && progress == 0 && speed > 0 && !frozen;
  // Must be sampled before the state and puppet change, as it needs the old puppet at the old
  // time. If a blend is still running, its mixed pose is what gets captured, so an interrupted
  // change does not jump.
  if (blends) _leftPoses = Poses();
  state = name;
  _puppet.reset();
  Seek(progress);
  // Has to follow Seek, which sets the blend to 1 and so would cancel it.
  if (blends) _blend = 0;
}

float Animator::Length() const { return Current().Length(); }

void Animator::Seek(float progress) {
  // Zero is handled apart so that rewinding needs no puppet: OnDisable can call Seek(0) even on an
  // animator with nothing to play. Otherwise, 0.5 in a state of 2 seconds gives a time of 1
  // second.
  _time = progress == 0 ? 0 : progress * Length();
  _finished = false;
  _blend = 1;
}

void Animator::OnLoaded(const DataNode& source) {
  if (!character.rig) source.Fail("an animator needs a character");
  if (!HasState(state)) source.Fail(fmt::format("there is no state '{}'", state));
}

void Animator::Update() {
  if (frozen) return;
  // The lower bound matters for a negative speed, which would otherwise run the time below the
  // start.
  _time = std::max(_time + Time::Delta() * speed, 0.f);
  _blend = std::min(_blend + Time::Delta() / kBlendSeconds, 1.f);
  // The time is not wrapped and keeps growing past the length, so the flag is what makes the
  // finish fire once. Seek clears it.
  if (!_finished && _time >= Length()) Finish();
}

void Animator::Finish() {
  _finished = true;
  // Copied because Play overwrites the field, while listeners must be told which state ended.
  const std::string finished = state;
  // `state` may have been set to a name that is not known, without Play.
  if (const auto found = FindState(state); found && !found->then.empty()) Play(found->then);
  // Raised after the follow-up state has started, so a listener that calls Play itself has the
  // last word.
  onFinished(finished);
}

std::vector<BonePose> Animator::Poses() const {
  std::vector<BonePose> poses = Current().PosesAt(_time);
  if (_blend < 1) {
    // Poses are paired by index, and the mix is written over the new ones.
    std::ranges::transform(_leftPoses, poses, poses.begin(), [&](auto& from, auto& to) {
      return BonePose::Between(from, to, _blend);
    });
  }
  return poses;
}

Affine Animator::Flip() const { return {.x = {flipX ? -1.f : 1.f, 0, 0}}; }

int Animator::BoneIndex(std::string_view bone) const {
  const int index = Current().Skeleton().FindBone(bone);
  // The check keeps the "no bone" value from being used as an index into the bone places.
  if (index == Rig::kNoBone) throw ArgumentError(fmt::format("{} has no bone '{}'.", Path(), bone));
  return index;
}

Affine Animator::BonePlace(std::string_view bone) const {
  return Flip() * Current().PlaceBones(Poses())[BoneIndex(bone)];
}

Box Animator::BoneBounds(std::string_view bone) const {
  const Box box = Current().BoundsOn(Poses(), _time, BoneIndex(bone));
  return box.IsEmpty() ? box : Flip().Bounds(box);
}

void Animator::Draw(DrawList& list) const {
  // The flip is applied first, in the object's own space, so the character mirrors about its own
  // origin wherever it stands.
  const Affine toWorld = LocalToWorld() * Flip();
  Current().ForEachQuad(Poses(), _time, [&](Quad quad) {
    quad.transform = toWorld * quad.transform;
    quad.color = quad.color * color;
    list.Add(quad);
  });
}

Box Animator::LocalBounds() const {
  std::optional<Box> bounds;
  Current().ForEachQuad(Poses(), _time, [&](const Quad& quad) {
    // The first quad's box starts the bounds. Starting from a default box would join that box in
    // as well. With no quads at all, the result is the default box.
    const Box box = (Flip() * quad.transform).Bounds(quad.rect);
    bounds = bounds ? bounds->Including(box) : box;
  });
  return bounds.value_or(Box());
}

}  // namespace engine
