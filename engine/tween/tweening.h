#pragma once

#include "engine/base/list.h"
#include "engine/base/owner.h"
#include "engine/scene/object.h"
#include "engine/tween/property.h"
#include "engine/tween/tween.h"

namespace engine {

class Renderer;

enum class Turn {
  Shortest,   // never more than half a turn
  Beyond360,  // from the angle as it reads, 0..360, to the very number given
};

enum class PathType { Linear, CatmullRom };

struct ShakeStyle {
  int vibrato = 10;       // jolts a second
  float randomness = 90;  // how many degrees a jolt may stray from straight back
  bool fadeOut = true;
};

// Makes tweens on behalf of an owner. A tween starts at once, and dies silently, callbacks too,
// with its owner or its target, so a callback may capture `this`. The start value is read when the
// tween starts, the end value when it is made. The ease is OutQuad unless said otherwise.
//
// Derive from Actor (actor.h) or Tweening<Base> to have these as members, or use TweensOf(owner).
class TweenMaker {
 public:
  Tween Move(Ref<Object> target, Vec3 to, float duration);
  Tween Move(Ref<Object> target, Ref<Object> to, float duration);
  Tween MoveX(Ref<Object> target, float x, float duration);
  Tween MoveY(Ref<Object> target, float y, float duration);
  Tween MoveBy(Ref<Object> target, Vec3 offset, float duration);
  Tween LocalMove(Ref<Object> target, Vec3 to, float duration);
  Tween LocalMoveX(Ref<Object> target, float x, float duration);
  Tween LocalMoveY(Ref<Object> target, float y, float duration);
  Tween LocalMoveBy(Ref<Object> target, Vec3 offset, float duration);

  // A single number is the angle about z, and leaves flips about x and y as they are.
  Tween Rotate(Ref<Object> target, float angle, float duration, Turn turn = Turn::Shortest);
  Tween Rotate(Ref<Object> target, Vec3 angles, float duration, Turn turn = Turn::Shortest);
  Tween Rotate(Ref<Object> target, Ref<Object> like, float duration);
  Tween LocalRotate(Ref<Object> target, float angle, float duration, Turn turn = Turn::Shortest);
  Tween LocalRotate(Ref<Object> target, Vec3 angles, float duration, Turn turn = Turn::Shortest);
  Tween RotateBy(Ref<Object> target, float degrees, float duration);

  // Moves and turns to where `pose` stands. An ease set on the result applies to both.
  Tween MoveAndRotate(Ref<Object> target, Ref<Object> pose, float duration);

  Tween ScaleTo(Ref<Object> target, float scale, float duration);
  Tween ScaleTo(Ref<Object> target, Vec3 scale, float duration);
  Tween ScaleTo(Ref<Object> target, Ref<Object> like, float duration);
  Tween ScaleX(Ref<Object> target, float x, float duration);
  Tween ScaleY(Ref<Object> target, float y, float duration);

  Tween Fade(Ref<Renderer> target, float alpha, float duration);
  Tween Tint(Ref<Renderer> target, Color color, float duration);
  // Fades every renderer on and below the object, hidden ones too.
  Tween FadeAll(Ref<Object> target, float alpha, float duration);

  // `jumps` arcs, `height` above the straight way. The ease is Linear.
  Tween Jump(Ref<Object> target, Vec3 to, float height, int jumps, float duration);
  Tween LocalJump(Ref<Object> target, Vec3 to, float height, int jumps, float duration);

  // From where the target stands through the points, at an even pace before the ease.
  Tween FollowPath(Ref<Object> target, List<Vec3> points, float duration,
                   PathType type = PathType::Linear);
  Tween FollowLocalPath(Ref<Object> target, List<Vec3> points, float duration,
                        PathType type = PathType::Linear);

  // Out by `amount` and back, swinging `vibrato` times a second and `elasticity` of the way to the
  // other side. Punches and shakes add up, and always end where they began.
  Tween PunchScale(Ref<Object> target, float amount, float duration, int vibrato = 10,
                   float elasticity = 1);
  Tween PunchScale(Ref<Object> target, Vec3 amount, float duration, int vibrato = 10,
                   float elasticity = 1);
  Tween PunchPosition(Ref<Object> target, Vec3 amount, float duration, int vibrato = 10,
                      float elasticity = 1);
  Tween PunchRotation(Ref<Object> target, float degrees, float duration, int vibrato = 10,
                      float elasticity = 1);
  Tween Shake(Ref<Object> target, float duration, float strength = 0.5f, ShakeStyle style = {});
  Tween Shake(Ref<Object> target, float duration, Vec2 strength, ShakeStyle style = {});
  Tween ShakeRotation(Ref<Object> target, float duration, float degrees, ShakeStyle style = {});
  Tween ShakeScale(Ref<Object> target, float duration, float strength, ShakeStyle style = {});

  // Calls `set` with every value on the way.
  Tween TweenValue(float from, float to, float duration, std::function<void(float)> set);
  // Calls `callback` later. Unlike WaitAndDo, hiding the owner does not stop it.
  Tween DelayedCall(float delay, Tween::Callback callback);

  TweenSequence Sequence();

  // The same for any property, such as those of the UI. `target` is what the property belongs to.
  template <class T>
  Tween Animate(Ref<SceneItem> target, TweenProperty property, T to, float duration) {
    return Animate(std::move(target), std::move(property), Channels(to), duration);
  }
  Tween Animate(Ref<SceneItem> target, TweenProperty property, Channels to, float duration);
  Tween AnimatePath(Ref<SceneItem> target, TweenProperty property, List<Vec3> points,
                    float duration, PathType type);
  Tween AnimateJump(Ref<SceneItem> target, TweenProperty property, Vec3 to, float height, int jumps,
                    float duration);
  Tween AnimatePunch(Ref<SceneItem> target, TweenProperty property, Vec3 amount, float duration,
                     int vibrato, float elasticity);
  Tween AnimateShake(Ref<SceneItem> target, TweenProperty property, float duration, Vec2 strength,
                     ShakeStyle style);

 protected:
  ~TweenMaker() = default;

 private:
  virtual Ref<Owner> TweenOwner() = 0;
};

// Adds the makers to any Owner: `class Shop : public Tweening<Owner>`.
template <class Base>
class Tweening : public Base, public TweenMaker {
 public:
  using Base::Base;

 private:
  Ref<Owner> TweenOwner() final { return static_cast<Owner*>(this); }
};

// The makers for code that is not the owner itself: `TweensOf(card).Fade(sprite, 0, 1)`.
class TweensOf final : public TweenMaker {
 public:
  explicit TweensOf(Ref<Owner> owner) : _owner(std::move(owner)) {}

 private:
  Ref<Owner> TweenOwner() override { return _owner; }

  Ref<Owner> _owner;
};

}  // namespace engine
