/*
 * Runs the clock of one animation. Seek takes an absolute time, splits it into delay, loop and
 * time within the loop, and has the subclass show the result, firing callbacks on the way. A
 * callback may kill or rewind the node in the middle of this, so Reset and Kill raise a generation
 * number that the running Seek compares before it goes on.
 */
#include "engine/tween/tween_node.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

constexpr int kCacheLine = 64;

}  // namespace

void TweenNode::SetTarget(Ref<Owner> target, Ref<Object> object) {
  _target = std::move(target);
  _object = std::move(object);
  _objectAddress = _object.Peek();
  // Tells a tween that never had a target from one whose target is gone: IsAlive is false for the
  // second, and for a null target given here.
  _hasTarget = true;
}

void TweenNode::PrefetchNode() const {
  constexpr int kLines = 8;
  for (int line = 0; line < kLines; ++line)
    __builtin_prefetch(reinterpret_cast<const char*>(this) + std::ptrdiff_t{line} * kCacheLine);
}

void TweenNode::PrefetchTarget() const {
  constexpr int kLines = 4;
  __builtin_prefetch(_object.GetLife().Id());
  for (int line = 0; line < kLines && _objectAddress; ++line)
    __builtin_prefetch(static_cast<const char*>(_objectAddress) +
                       std::ptrdiff_t{line} * kCacheLine);
}

float TweenNode::Length() const {
  if (timing.loops == kForever) return std::numeric_limits<float>::infinity();
  // The delay counts once, not per loop: 0.5 s and three loops of 2 s make 6.5 s.
  return timing.delay + LoopLength() * static_cast<float>(timing.loops);
}

void TweenNode::Seek(double time) {
  if (!IsAlive()) return;
  const unsigned generation = _generation;
  _elapsed = time;
  if (!_started) {
    if (time + kTolerance < timing.delay) return;
    _started = true;
    Begin();
    if (!Fire(On(&Callbacks::onStart))) return;
  }

  const double loopLength = LoopLength();
  const bool ends = time + kTolerance >= Length();
  double seconds = std::max(time - timing.delay, 0.0);
  int loop = 0;
  // The end belongs to the last loop at its full length. For three loops of 2 s, time 6 gives loop
  // 2 at 2 s; dividing would give the start of a loop 3.
  if (ends) {
    loop = timing.loops - 1;
    seconds = loopLength;
  } else if (loopLength > 0 && seconds >= loopLength) {
    loop = static_cast<int>(seconds / loopLength);
    if (timing.loops != kForever) loop = std::min(loop, timing.loops - 1);
    seconds -= loop * loopLength;
  }

  // A long frame may skip whole loops. Each is still shown at its end, so that the next begins
  // from the right values and onLoop is not missed.
  for (; _loop < loop; ++_loop) {
    Show(MomentAt(_loop, loopLength));
    if (!IsStill(generation) || !Fire(On(&Callbacks::onLoop))) return;
    BeginNextLoop();
  }
  _loop = loop;
  Show(MomentAt(loop, seconds));
  if (generation != _generation || !Fire(On(&Callbacks::onUpdate))) return;

  // Seeking to the end again does not fire onLoop and onComplete a second time.
  const bool wasComplete = std::exchange(_complete, ends);
  if (!ends || wasComplete) return;
  if (!Fire(On(&Callbacks::onLoop)) || !Fire(On(&Callbacks::onComplete))) return;
  // These stay alive to be played again, so their waiters are woken here; for the others Kill does
  // it.
  if (reusable || nested) {
    WakeWaiters();
  } else {
    Kill();
  }
}

void TweenNode::Rewind() {
  if (!IsAlive()) return;
  if (_started) Undo();
  Reset();
}

void TweenNode::Reset() {
  ++_generation;
  OnReset();
  _started = _complete = false;
  _elapsed = 0;
  _loop = 0;
}

void TweenNode::Kill() {
  if (_killed) return;
  // Read before _killed is set, since IsAlive is false from then on. With the owner or target
  // gone, onKill is skipped, but waiters still wake.
  const bool orphaned = !IsAlive();
  _killed = true;
  ++_generation;
  OnKilled();
  if (const auto& onKill = On(&Callbacks::onKill); !orphaned && onKill) Guarded(onKill);
  WakeWaiters();
}

Task<> TweenNode::Finished() {
  if (_complete || !IsAlive()) return CompletedTask();
  auto& waiters = Extras().waiters;
  if (!waiters) waiters.emplace();
  return waiters->GetTask();
}

void TweenNode::Release() {
  _killed = _released = true;
  if (_rare) _rare->callbacks = {};
}

bool TweenNode::CallsBack() const {
  if (!_rare) return false;
  const Callbacks& all = _rare->callbacks;
  return (all.onStart && !_started) || all.onLoop || all.onComplete;
}

bool TweenNode::EndsOfPlace(const Ref<Object>&, double, std::vector<PlaceEnd>&) const {
  return true;
}

const std::string& TweenNode::Id() const {
  static const std::string kNone;
  return _rare ? _rare->id : kNone;
}

TweenNode::Rare& TweenNode::Extras() {
  if (!_rare) _rare = std::make_unique<Rare>();
  return *_rare;
}

const Tween::Callback& TweenNode::On(Tween::Callback Callbacks::* which) const {
  static const Tween::Callback kNone;
  return _rare ? _rare->callbacks.*which : kNone;
}

float TweenNode::Progress(double seconds) const {
  const float length = LoopLength();
  // A loop of no length counts as finished, which also avoids dividing by zero.
  const float t = length > 0 ? static_cast<float>(seconds / length) : 1;
  return timing.curve ? timing.curve->Evaluate(t) : Eased(timing.ease, t, timing.overshoot);
}

bool TweenNode::Fire(const Tween::Callback& callback) {
  if (!callback) return !_killed;
  if (!IsAlive()) return false;
  const unsigned generation = _generation;
  Guarded(Tween::Callback(callback));  // a copy, since it may replace itself
  return IsStill(generation);
}

TweenNode::Moment TweenNode::MomentAt(int loop, double seconds) const {
  const bool returning = timing.loopType == LoopType::Yoyo && loop % 2 == 1;
  // On the way back, 0.5 s into a 2 s loop shows 1.5 s, and the loop's end shows 0.
  return {loop, returning ? LoopLength() - seconds : seconds, returning};
}

void TweenNode::WakeWaiters() {
  if (!_rare) return;
  // Taken out before it is completed, so a later Finished makes a fresh source.
  if (auto waiters = std::exchange(_rare->waiters, std::nullopt)) waiters->TrySetResult();
}

}  // namespace engine
