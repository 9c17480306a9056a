/*
 * Keeps steps sorted by time and plays them against one clock: a tween step is sought to its own
 * local time, a callback step is fired when the clock passes it. Adding a step stretches the
 * length where needed, and throws once the sequence has started. Show turns a moment into a time
 * on the steps, then plays forward or back to it, depending on the time shown before.
 */
#include "engine/tween/sequence_node.h"

#include <algorithm>
#include <ranges>

#include "engine/base/error.h"

namespace engine {

SequenceNode::SequenceNode(Ref<Owner> owner) : TweenNode(std::move(owner)) {
  // With a linear ease and no curve, Show passes time through unbent; the default OutQuad would
  // warp the pace of the steps.
  timing.ease = Ease::Linear;
}

void SequenceNode::Append(std::shared_ptr<TweenNode> tween) {
  _lastAppend = _length;
  Insert(_length, std::move(tween));
}

void SequenceNode::Wait(float seconds) {
  _lastAppend = _length;
  _length += std::max(seconds, 0.f);
}

void SequenceNode::Call(Tween::Callback callback) {
  _lastAppend = _length;
  CallAt(_length, std::move(callback));
}

void SequenceNode::Insert(float time, std::shared_ptr<TweenNode> tween) {
  if (!tween) return;
  // The nested mark is set after Add, which may throw, so a refused tween does not pass for a
  // step.
  if (tween.get() == this || tween->nested || tween->HasStarted())
    throw InvalidOperationError("A sequence takes only tweens that have not played yet.");
  Add({.time = time, .tween = tween}, tween->Length());
  tween->nested = true;
}

void SequenceNode::CallAt(float time, Tween::Callback callback) {
  Add({.time = time, .callback = std::move(callback)}, 0);
}

void SequenceNode::Add(Step step, float length) {
  if (HasStarted()) throw InvalidOperationError("A sequence takes no more steps once it plays.");
  _length = std::max(_length, step.time + length);
  // upper_bound lands behind steps of equal time: a new 1 among 0, 1, 1, 2 goes to index 3.
  const auto place = std::ranges::upper_bound(_steps, step.time, {}, &Step::time);
  _steps.insert(place, std::move(step));
}

bool SequenceNode::PlaysOn(const Ref<Object>& object) const {
  return TweenNode::PlaysOn(object) || std::ranges::any_of(_steps, [&](const Step& step) {
           return step.tween && step.tween->PlaysOn(object);
         });
}

bool SequenceNode::EndsOfPlace(const Ref<Object>& object, double since,
                               std::vector<PlaceEnd>& ends) const {
  if (!IsAlive() || IsComplete()) return true;
  std::vector<PlaceEnd> own;
  for (const Step& step : _steps) {
    if (!step.tween || step.tween->IsComplete()) continue;
    // Shifts the clock to the step's own: since 1.5, delay 0.5 and step time 2 give -1, a start
    // one second away.
    if (!step.tween->EndsOfPlace(object, since - timing.delay - step.time, own)) return false;
  }
  if (timing.loops == kForever && !own.empty()) return false;
  ends.insert(ends.end(), own.begin(), own.end());
  return true;
}

bool SequenceNode::CallsBack() const {
  return TweenNode::CallsBack() || std::ranges::any_of(_steps, [](const Step& step) {
           return step.tween ? step.tween->CallsBack() : !step.called;
         });
}

void SequenceNode::Release() {
  TweenNode::Release();
  for (Step& step : std::exchange(_steps, {}))
    if (step.tween) step.tween->Release();
}

void SequenceNode::BeginNextLoop() {
  if (timing.loopType == LoopType::Yoyo) {
    for (Step& step : _steps) step.called = false;
    return;
  }
  // Incremental skips the Undo, so the next loop starts from the values this one left.
  if (timing.loopType == LoopType::Restart) Undo();
  OnReset();
}

void SequenceNode::Show(Moment moment) {
  // An endless step makes the length infinite, and progress cannot be scaled by that.
  const bool eased = (timing.curve || timing.ease != Ease::Linear) && std::isfinite(_length);
  const double time = eased ? Clamp01(Progress(moment.seconds)) * _length : moment.seconds;
  // Stored before playing, as a callback may rewind the sequence and so set _shown to 0.
  if (time < std::exchange(_shown, time)) {
    PlayBackTo(time);
  } else {
    PlayForwardTo(time, !moment.returning);
  }
}

void SequenceNode::PlayForwardTo(double time, bool withCallbacks) {
  const unsigned generation = Generation();
  for (size_t i = 0; i < _steps.size() && _steps[i].time <= time + kTolerance; ++i) {
    Step& step = _steps[i];
    if (!step.tween) {
      if (withCallbacks && !std::exchange(step.called, true)) Fire(step.callback);
    } else if (!step.tween->IsComplete()) {
      const float length = step.tween->Length();
      // Seeks to the exact length despite rounding: a step at 1 lasting 2 is over at 2.999995.
      const bool over = time + kTolerance >= step.time + length;
      step.tween->Seek(over ? length : std::max(time - step.time, 0.0));
    }
    if (!IsStill(generation)) return;
  }
}

void SequenceNode::PlayBackTo(double time) {
  const unsigned generation = Generation();
  for (size_t i = _steps.size(); i-- > 0 && IsStill(generation);) {
    const Step& step = _steps[i];
    if (!step.tween || !step.tween->HasStarted()) continue;
    const double local = std::max(time - step.time, 0.0);
    if (local < step.tween->Elapsed()) step.tween->Seek(local);
  }
}

void SequenceNode::Undo() {
  // Last step first: where two change one value, the earlier holds the original and must be put
  // back last.
  for (Step& step : _steps | std::views::reverse)
    if (step.tween) step.tween->Rewind();
}

void SequenceNode::OnReset() {
  _shown = 0;
  for (Step& step : _steps) {
    step.called = false;
    if (step.tween) step.tween->Reset();
  }
}

void SequenceNode::OnKilled() {
  for (Step& step : _steps)
    if (step.tween) step.tween->Kill();
}

}  // namespace engine
