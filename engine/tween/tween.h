#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/forward.h"
#include "engine/tween/ease.h"

namespace engine {

class AnimationCurve;
class TweenNode;

enum class LoopType {
  Restart,      // jumps back to the start
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop goes on from where the last one ended
};
ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)

inline constexpr int kForever = -1;

// A handle to an animation that is already playing; the makers are in tweening.h. Dropping the
// handle does not stop it, and an empty or finished handle ignores every call, so a field of this
// type needs no checks: `_hint.Kill();`.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  explicit Tween(std::shared_ptr<TweenNode> node) : _node(std::move(node)) {}

  // Settings: chain them straight after the maker, before the tween goes into a sequence.
  Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
  Tween SetEase(const AnimationCurve& curve) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;  // or kForever
  Tween SetRelative() const;    // the end value is added to the start value
  Tween SetSpeedBased() const;  // the duration is units (or degrees) a second
  Tween SetUnscaled() const;    // plays on while the game is paused
  Tween SetId(std::string id) const;
  Tween SetTarget(Ref<Object> target) const;  // dies with it, and KillTweens(target) finds it
  Tween SetReusable() const;                  // outlives its end, for Rewind and Restart

  // Jumps to the maker's value now, and plays back to the present one.
  Tween From() const;
  // Jumps to `start` now, and plays to the maker's value.
  Tween From(float start) const;
  Tween From(Vec3 start) const;
  Tween From(Color start) const;

  // None of these runs once the owner or the target is gone.
  Tween OnStart(Callback callback) const;  // after the delay
  Tween OnUpdate(Callback callback) const;
  Tween OnLoop(Callback callback) const;  // at the end of each loop
  Tween OnComplete(Callback callback) const;
  Tween OnKill(Callback callback) const;  // when killed, and after OnComplete

  void Kill() const;      // stops where it is
  void Complete() const;  // jumps to the end, with the callbacks; an endless tween just stops
  void Pause() const;
  void Resume() const;
  void Rewind() const;  // back to the start, paused
  void Restart() const;

  bool IsActive() const;  // neither finished nor killed
  bool IsPlaying() const;
  float Duration() const;  // with the delay and every loop
  float Elapsed() const;

  // Ends when the tween does, however that comes about. `co_await tween` waits for the same.
  Task<> Finished() const;
  Task<> operator co_await() const { return Finished(); }

 private:
  friend class TweenSequence;

  template <class Change>
  Tween With(Change change) const;

  std::shared_ptr<TweenNode> _node;
};

// Tweens and callbacks on one timeline. Add the steps first and the settings last:
//   Sequence().Append(a).Join(b).Wait(0.2f).Call([this] { ... }).SetLoops(kForever);
// A step whose target is gone is skipped. In a yoyo, callbacks run on the way out only.
class TweenSequence : public Tween {
 public:
  using Tween::Tween;

  TweenSequence Append(const Tween& step) const;  // after everything so far
  TweenSequence Join(const Tween& step) const;    // together with the last appended step
  TweenSequence Wait(float seconds) const;
  TweenSequence Call(Callback callback) const;  // after everything so far
  TweenSequence Insert(float time, const Tween& step) const;
  TweenSequence CallAt(float time, Callback callback) const;
};

// These find tweens that play on their own, not the steps of a sequence. An object's tweens
// include those of its components.
void KillTweens(Ref<Object> target);
void KillTweensById(const std::string& id);
void CompleteTweens(Ref<Object> target);
void CompleteTweensById(const std::string& id);
bool IsTweening(Ref<Object> target);
// How long the longest of those playing that will ever end has still to run, counting a sequence
// with a step on the target whole: when the target comes to rest, as far as its tweens go. An
// endless one counts for nothing.
float TweenTimeLeft(Ref<Object> target);
// Where the tweens that move `target`'s place, in the world or in its parent, whole or along an
// axis, leave it once they end, in the world; each end in turn, as they come. One that moves it for
// ever, as a sway does, leaves it where it has it now. Nothing if none of them ends. From `from`,
// in the world, as though they had moved it from there: a relative one adds its whole way to it.
std::optional<Vec3> PlaceAtTweensEnd(Ref<Object> target, std::optional<Vec3> from = {});

// Kills those of `owner`'s that have a callback to come and were set going by other code than what
// runs now: in an earlier frame, and not by the running routine or one that it started. A stage
// that is decided so ends what another course of events has under way.
void KillOthersCallbacks(const Owner& owner);

// Advances every tween by this frame's time, oldest first. The frame loop calls it.
void UpdateTweens();

}  // namespace engine
