#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task_source.h"
#include "engine/tween/curve.h"
#include "engine/tween/property.h"
#include "engine/tween/tween.h"

namespace engine {

// What a Tween handle points at: the clock of one animation, with its delay, loops, ease and
// callbacks. Subclasses say what one loop shows.
class TweenNode {
 public:
  struct Timing {
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    bool unscaled = false;
    std::unique_ptr<AnimationCurve> curve;  // in place of the ease
  };
  struct Callbacks {
    Tween::Callback onStart, onUpdate, onLoop, onComplete, onKill;
  };

  explicit TweenNode(Ref<Owner> owner) : _owner(std::move(owner)) {}
  virtual ~TweenNode() = default;

  // `target` is `object` itself or one of its components.
  void SetTarget(Ref<Owner> target, Ref<Object> object);
  // Asks the processor to fetch the node, or what a step of it reads of its target, ahead of time.
  void PrefetchNode() const;
  void PrefetchTarget() const;
  const Ref<Object>& TargetObject() const { return _object; }
  // Whether it plays on `object`, or, for a sequence, one of its steps does.
  virtual bool PlaysOn(const Ref<Object>& object) const { return object && _object == object; }
  // Whether a callback of it, or of a step of it, is still to come, but for those of every update.
  virtual bool CallsBack() const;

  // Where it is to leave the place of its object, in seconds from now, for PlaceAtTweensEnd.
  struct PlaceEnd {
    double in = 0;
    TweenProperty::Place place = TweenProperty::Place::None;
    int axis = -1;
    Channels value;
    bool isOffset = false;  // added to the place as the end comes, rather than put there
    Channels wholeWay;      // of an offset: from the tween's start, not from now
  };
  // Adds the ends of what of it moves `object`'s place and is still to come, for a tween that began
  // `since` seconds ago, or its delay's start is that far away if it is negative. False if it moves
  // the place for ever, with no end.
  virtual bool EndsOfPlace(const Ref<Object>& object, double since,
                           std::vector<PlaceEnd>& ends) const;

  bool IsOwnedBy(const Owner& owner) const { return _owner == &owner; }
  bool IsAlive() const { return !_killed && _owner && (!_hasTarget || _target); }
  bool IsComplete() const { return _complete; }
  bool HasStarted() const { return _started; }
  double Elapsed() const { return _elapsed; }
  float Length() const;

  // Shows the state at `time` and runs the callbacks on the way there.
  void Seek(double time);
  // Both go back to before the start; Rewind also puts back what the tween has changed.
  void Rewind();
  void Reset();
  void Kill();
  Task<> Finished();

  // Lets go of the callbacks, which may hold handles to this very tween. Not for use in one.
  virtual void Release();
  bool IsReleased() const { return _released; }

  Callbacks& EditCallbacks() { return Extras().callbacks; }
  const std::string& Id() const;
  void SetId(std::string id) { Extras().id = std::move(id); }

  // What a frame reads comes first, and close together: with many tweens, few are in the cache.
  Timing timing;
  bool paused = false;
  bool reusable = false;
  bool nested = false;  // a sequence drives it
  // What made it: in which frame, and the routine whose code ran then, if any.
  int64_t madeIn = 0;
  std::weak_ptr<const detail::StopFlag> madeBy;

 protected:
  struct Moment {
    int loop = 0;
    double seconds = 0;  // into the loop, counting down while a yoyo runs back
    bool returning = false;
  };

  virtual float LoopLength() const = 0;
  virtual void Begin() {}
  virtual void BeginNextLoop() {}
  virtual void Show(Moment moment) = 0;
  // Puts back what was there at Begin.
  virtual void Undo() = 0;
  virtual void OnReset() {}
  virtual void OnKilled() {}

  float Progress(double seconds) const;

  // A callback may kill or rewind the tween that runs it. Then this is false, and the caller stops.
  bool Fire(const Tween::Callback& callback);
  unsigned Generation() const { return _generation; }
  bool IsStill(unsigned generation) const { return generation == _generation && IsAlive(); }

  // Frame times do not add up exactly; this much short of a moment counts as having reached it.
  static constexpr double kTolerance = 1e-5;

 private:
  Moment MomentAt(int loop, double seconds) const;
  void WakeWaiters();

  // What few tweens have. It is made when first asked for, so that a frame of a tween reads no more
  // than it needs.
  struct Rare {
    Callbacks callbacks;
    std::string id;
    std::optional<TaskSource<>> waiters;
  };

  Rare& Extras();
  const Tween::Callback& On(Tween::Callback Callbacks::* which) const;

  bool _hasTarget = false;
  bool _started = false;
  bool _complete = false;
  bool _killed = false;
  bool _released = false;
  int _loop = 0;
  unsigned _generation = 0;
  double _elapsed = 0;
  Ref<Owner> _owner;
  Ref<Owner> _target;
  Ref<Object> _object;
  const void* _objectAddress = nullptr;  // only ever prefetched
  std::unique_ptr<Rare> _rare;
};

// Hands a new node to the frame loop.
void StartTween(std::shared_ptr<TweenNode> node);

// Whether one of the tweens playing moves `target`'s place for ever, as a street scrolls on and on:
// its EndsOfPlace finds no end.
bool IsMovedForEver(Ref<Object> target);

}  // namespace engine
