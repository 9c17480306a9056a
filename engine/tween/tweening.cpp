/*
 * Turns requests such as move, fade or shake into running tween nodes. Most makers pair a target
 * with a property, a getter and a setter bound to it, and pass both to one of the Animate
 * functions, which picks the kind of node. Start then builds the node for the current owner, gives
 * it its target and lists it with StartTween before a handle goes back to the caller. Makers of
 * several tweens join them in a sequence, which is itself a listed node. TweenValue and Sequence
 * skip Start, as they have no target to set.
 */
#include "engine/tween/tweening.h"

#include "engine/render/renderer.h"
#include "engine/tween/motions.h"
#include "engine/tween/sequence_node.h"

namespace engine {
namespace {

// The numbers agree with AxisOf in tween_player.cpp, which turns them back into a component.
int AxisIndex(float Vec3::* axis) { return axis == &Vec3::x ? 0 : axis == &Vec3::y ? 1 : 2; }

// One of the poses of an object, as its getter and setter, and whether it is the object's place.
template <auto Get, void (SceneItem::*Set)(Vec3),
          TweenProperty::Place Place = TweenProperty::Place::None>
struct Pose {
  // Both functions capture the reference by value, so the property does not depend on the caller's
  // variable.
  static TweenProperty Of(const Ref<Object>& object) {
    TweenProperty property = PropertyOf<Vec3>([object] { return (*object.*Get)(); },
                                              [object](Vec3 value) { (*object.*Set)(value); });
    // Tells PlaceAtTweensEnd in which space the values count. Angles and scale carry None.
    property.place = Place;
    return property;
  }

  static TweenProperty Of(const Ref<Object>& object, float Vec3::* axis) {
    TweenProperty property = PropertyOf<float>([object, axis] { return (*object.*Get)().*axis; },
                                               [object, axis](float value) {
                                                 // Reads the pose afresh at each step, so tweens on
                                                 // different axes can run together: at (1, 2, 0),
                                                 // setting x to 5 gives (5, 2, 0), with whatever y
                                                 // another tween has just set.
                                                 Vec3 whole = (*object.*Get)();
                                                 whole.*axis = value;
                                                 (*object.*Set)(whole);
                                               });
    property.place = Place;
    property.axis = AxisIndex(axis);
    return property;
  }
};

using WorldPosition =
    Pose<&SceneItem::Position, &SceneItem::SetPosition, TweenProperty::Place::World>;
using LocalPosition =
    Pose<&SceneItem::LocalPosition, &SceneItem::SetLocalPosition, TweenProperty::Place::Local>;
using WorldAngles = Pose<&SceneItem::Angles, &SceneItem::SetAngles>;
using LocalAngles = Pose<&SceneItem::LocalAngles, &SceneItem::SetLocalAngles>;
using LocalScale = Pose<&SceneItem::Scale, &SceneItem::SetScale>;

// Works on its own copy of the property. Beyond360 leaves the flag false.
TweenProperty Turning(TweenProperty angles, Turn turn) {
  angles.shortestTurn = turn == Turn::Shortest;
  return angles;
}

// A target that is gone already is a fault in the caller, and throws here.
template <class Node, class... Args>
Tween Start(const Ref<Owner>& owner, const Ref<SceneItem>& target, Args&&... args) {
  auto node = std::make_shared<Node>(owner, std::forward<Args>(args)...);
  // The object goes in beside the item because the lookups in tween_player.cpp go by object, while
  // the target here may be a component such as a renderer.
  node->SetTarget(target, target->GetObject());
  // The list gets a copy of the pointer and the handle takes the original, so this must come
  // before the move.
  StartTween(node);
  return Tween(std::move(node));
}

}  // namespace

Tween TweenMaker::Move(Ref<Object> target, Vec3 to, float duration) {
  return Animate(target, WorldPosition::Of(target), to, duration);
}

// Takes the position once, now. If `to` moves later, the tween does not follow it.
Tween TweenMaker::Move(Ref<Object> target, Ref<Object> to, float duration) {
  return Move(target, to->Position(), duration);
}

Tween TweenMaker::MoveX(Ref<Object> target, float x, float duration) {
  return Animate(target, WorldPosition::Of(target, &Vec3::x), x, duration);
}

Tween TweenMaker::MoveY(Ref<Object> target, float y, float duration) {
  return Animate(target, WorldPosition::Of(target, &Vec3::y), y, duration);
}

// The offset goes in where the end point would, and SetRelative makes it count from the start.
Tween TweenMaker::MoveBy(Ref<Object> target, Vec3 offset, float duration) {
  return Move(target, offset, duration).SetRelative();
}

Tween TweenMaker::LocalMove(Ref<Object> target, Vec3 to, float duration) {
  return Animate(target, LocalPosition::Of(target), to, duration);
}

Tween TweenMaker::LocalMoveX(Ref<Object> target, float x, float duration) {
  return Animate(target, LocalPosition::Of(target, &Vec3::x), x, duration);
}

Tween TweenMaker::LocalMoveY(Ref<Object> target, float y, float duration) {
  return Animate(target, LocalPosition::Of(target, &Vec3::y), y, duration);
}

Tween TweenMaker::LocalMoveBy(Ref<Object> target, Vec3 offset, float duration) {
  return LocalMove(target, offset, duration).SetRelative();
}

// The property covers z alone, so the setter writes x and y back as it finds them.
Tween TweenMaker::Rotate(Ref<Object> target, float angle, float duration, Turn turn) {
  return Animate(target, Turning(WorldAngles::Of(target, &Vec3::z), turn), angle, duration);
}

Tween TweenMaker::Rotate(Ref<Object> target, Vec3 angles, float duration, Turn turn) {
  return Animate(target, Turning(WorldAngles::Of(target), turn), angles, duration);
}

// Copies the world angles of `like` at this moment and turns the shortest way.
Tween TweenMaker::Rotate(Ref<Object> target, Ref<Object> like, float duration) {
  return Rotate(target, like->Angles(), duration);
}

Tween TweenMaker::LocalRotate(Ref<Object> target, float angle, float duration, Turn turn) {
  return Animate(target, Turning(LocalAngles::Of(target, &Vec3::z), turn), angle, duration);
}

Tween TweenMaker::LocalRotate(Ref<Object> target, Vec3 angles, float duration, Turn turn) {
  return Animate(target, Turning(LocalAngles::Of(target), turn), angles, duration);
}

// Works on the local angle, unlike Rotate, which works on the world angle.
Tween TweenMaker::RotateBy(Ref<Object> target, float degrees, float duration) {
  return LocalRotate(target, degrees, duration).SetRelative();
}

// The parts are Linear so that the ease of the sequence is the only one. With OutQuad on both
// levels, half the time would give 0.75 and then 0.9375 of the way, not 0.75. The sequence starts
// without a target, so SetTarget is what lets the lookups by object find it.
Tween TweenMaker::MoveAndRotate(Ref<Object> target, Ref<Object> pose, float duration) {
  return Sequence()
      .Join(Move(target, pose, duration).SetEase(Ease::Linear))
      .Join(Rotate(target, pose, duration).SetEase(Ease::Linear))
      .SetEase(Ease::OutQuad)
      .SetTarget(target);
}

// Sets z as well as x and y.
Tween TweenMaker::ScaleTo(Ref<Object> target, float scale, float duration) {
  return ScaleTo(target, Vec3::All(scale), duration);
}

Tween TweenMaker::ScaleTo(Ref<Object> target, Vec3 scale, float duration) {
  return Animate(target, LocalScale::Of(target), scale, duration);
}

Tween TweenMaker::ScaleTo(Ref<Object> target, Ref<Object> like, float duration) {
  return ScaleTo(target, like->Scale(), duration);
}

Tween TweenMaker::ScaleX(Ref<Object> target, float x, float duration) {
  return Animate(target, LocalScale::Of(target, &Vec3::x), x, duration);
}

Tween TweenMaker::ScaleY(Ref<Object> target, float y, float duration) {
  return Animate(target, LocalScale::Of(target, &Vec3::y), y, duration);
}

// Touches alpha alone, so it can run beside code that changes the other channels.
Tween TweenMaker::Fade(Ref<Renderer> target, float alpha, float duration) {
  auto opacity = PropertyOf<float>([target] { return target->color.a; },
                                   [target](float value) { target->color.a = value; });
  return Animate(target, std::move(opacity), alpha, duration);
}

// Writes all four channels, alpha included. Together with a Fade on the same renderer, whichever
// is written last in a frame decides the alpha.
Tween TweenMaker::Tint(Ref<Renderer> target, Color color, float duration) {
  auto tint = PropertyOf<Color>([target] { return target->color; },
                                [target](Color value) { target->color = value; });
  return Animate(target, std::move(tint), color, duration);
}

Tween TweenMaker::FadeAll(Ref<Object> target, float alpha, float duration) {
  const TweenSequence all = Sequence();
  // The renderers are gathered once, so children added later are not faded. Each goes from its own
  // alpha to the same end. Linear here, for the reason given at MoveAndRotate.
  for (const auto& renderer : target->GetAllInChildren<Renderer>(Inactive::Include))
    all.Join(Fade(renderer, alpha, duration).SetEase(Ease::Linear));
  return all.SetEase(Ease::OutQuad).SetTarget(target);
}

Tween TweenMaker::Jump(Ref<Object> target, Vec3 to, float height, int jumps, float duration) {
  return AnimateJump(target, WorldPosition::Of(target), to, height, jumps, duration);
}

// `to` is in the space of the parent, so a parent that moves carries the whole jump along.
Tween TweenMaker::LocalJump(Ref<Object> target, Vec3 to, float height, int jumps, float duration) {
  return AnimateJump(target, LocalPosition::Of(target), to, height, jumps, duration);
}

// The points are world positions; FollowLocalPath takes them in the space of the parent.
Tween TweenMaker::FollowPath(Ref<Object> target, List<Vec3> points, float duration, PathType type) {
  return AnimatePath(target, WorldPosition::Of(target), std::move(points), duration, type);
}

Tween TweenMaker::FollowLocalPath(Ref<Object> target, List<Vec3> points, float duration,
                                  PathType type) {
  return AnimatePath(target, LocalPosition::Of(target), std::move(points), duration, type);
}

Tween TweenMaker::PunchScale(Ref<Object> target, float amount, float duration, int vibrato,
                             float elasticity) {
  return PunchScale(target, Vec3::All(amount), duration, vibrato, elasticity);
}

Tween TweenMaker::PunchScale(Ref<Object> target, Vec3 amount, float duration, int vibrato,
                             float elasticity) {
  return AnimatePunch(target, LocalScale::Of(target), amount, duration, vibrato, elasticity);
}

// Swings the local position, so the target still follows a moving parent.
Tween TweenMaker::PunchPosition(Ref<Object> target, Vec3 amount, float duration, int vibrato,
                                float elasticity) {
  return AnimatePunch(target, LocalPosition::Of(target), amount, duration, vibrato, elasticity);
}

Tween TweenMaker::PunchRotation(Ref<Object> target, float degrees, float duration, int vibrato,
                                float elasticity) {
  // The property has already picked the z axis, so the degrees go in the first component and not
  // in z.
  return AnimatePunch(target, LocalAngles::Of(target, &Vec3::z), {degrees, 0}, duration, vibrato,
                      elasticity);
}

Tween TweenMaker::Shake(Ref<Object> target, float duration, float strength, ShakeStyle style) {
  return Shake(target, duration, Vec2(strength, strength), style);
}

// The strength has two components, so no strength is given for z.
Tween TweenMaker::Shake(Ref<Object> target, float duration, Vec2 strength, ShakeStyle style) {
  return AnimateShake(target, LocalPosition::Of(target), duration, strength, style);
}

Tween TweenMaker::ShakeRotation(Ref<Object> target, float duration, float degrees,
                                ShakeStyle style) {
  return AnimateShake(target, LocalAngles::Of(target, &Vec3::z), duration, {degrees, 0}, style);
}

// The same strength goes to x and y.
Tween TweenMaker::ShakeScale(Ref<Object> target, float duration, float strength, ShakeStyle style) {
  return AnimateShake(target, LocalScale::Of(target), duration, {strength, strength}, style);
}

Tween TweenMaker::TweenValue(float from, float to, float duration, std::function<void(float)> set) {
  // No object holds this value, so the getter and the setter share one float. It begins at `from`,
  // which is where the tween then reads its start.
  const auto last = std::make_shared<float>(from);
  // Stores the value before calling `set`, so the getter is right even if `set` reads it back or
  // throws.
  auto value = PropertyOf<float>([last] { return *last; },
                                 [last, set = std::move(set)](float next) { set(*last = next); });
  auto node =
      std::make_shared<PropertyNode>(TweenOwner(), std::move(value), Channels(to), duration);
  StartTween(node);
  return Tween(std::move(node));
}

// A sequence with no target, so killing tweens by object does not reach it; its owner or the
// returned handle does.
Tween TweenMaker::DelayedCall(float delay, Tween::Callback callback) {
  return Sequence().Wait(delay).Call(std::move(callback));
}

// Listed while still empty. The caller can fill it in the same go, because a node added during an
// update is not advanced before the next one.
TweenSequence TweenMaker::Sequence() {
  auto node = std::make_shared<SequenceNode>(TweenOwner());
  StartTween(node);
  return TweenSequence(std::move(node));
}

// `to` comes as Channels, the common form for numbers, vectors and colors, so a single node type
// serves them all.
Tween TweenMaker::Animate(Ref<SceneItem> target, TweenProperty property, Channels to,
                          float duration) {
  return Start<PropertyNode>(TweenOwner(), target, std::move(property), to, duration);
}

Tween TweenMaker::AnimatePath(Ref<SceneItem> target, TweenProperty property, List<Vec3> points,
                              float duration, PathType type) {
  // Checked before the node is made, so a refused path leaves nothing in the running list.
  if (points.empty()) throw ArgumentError("A path needs at least one point.");
  return Start<PathNode>(TweenOwner(), target, std::move(property), points, type, duration);
}

Tween TweenMaker::AnimateJump(Ref<SceneItem> target, TweenProperty property, Vec3 to, float height,
                              int jumps, float duration) {
  return Start<JumpNode>(TweenOwner(), target, std::move(property), to, height, jumps, duration);
}

// The offsets are worked out now, from the amount, and the node only plays them.
Tween TweenMaker::AnimatePunch(Ref<SceneItem> target, TweenProperty property, Vec3 amount,
                               float duration, int vibrato, float elasticity) {
  return Start<WobbleNode>(TweenOwner(), target, std::move(property),
                           PunchOffsets(amount, duration, vibrato, elasticity), Pace::Slowing,
                           duration);
}

// The same node as a punch, with other offsets. Without fadeOut the pace is even.
Tween TweenMaker::AnimateShake(Ref<SceneItem> target, TweenProperty property, float duration,
                               Vec2 strength, ShakeStyle style) {
  return Start<WobbleNode>(TweenOwner(), target, std::move(property),
                           ShakeOffsets(strength, duration, style),
                           style.fadeOut ? Pace::Slowing : Pace::Even, duration);
}

}  // namespace engine
