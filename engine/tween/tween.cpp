/*
 * Turns calls on a handle into changes of the shared node behind it. Setters and controls go
 * through With, which skips an empty or dead node and hands back a handle to the same node for
 * chaining. The sequence methods return their own handle instead, to keep its type. Queries read
 * the node directly and answer for an empty handle themselves.
 */
#include "engine/tween/tween.h"

#include "engine/base/error.h"
#include "engine/scene/object.h"
#include "engine/tween/property_node.h"
#include "engine/tween/sequence_node.h"

namespace engine {
namespace {

PropertyNode& AsProperty(TweenNode& node) {
  if (auto* property = dynamic_cast<PropertyNode*>(&node)) return *property;
  throw InvalidOperationError("From, SetRelative and SetSpeedBased do not apply to a sequence.");
}

// Throws std::bad_cast if the handle was built around a node of another kind.
SequenceNode& AsSequence(TweenNode& node) { return dynamic_cast<SequenceNode&>(node); }

}  // namespace

// Works on a copy of the handle: a callback that `change` sets off may overwrite this one.
template <class Change>
Tween Tween::With(Change change) const {
  Tween self = *this;
  // A finished tween that is reusable is still alive, so it can be changed, rewound and restarted
  // here.
  if (self._node && self._node->IsAlive()) change(*self._node);
  return self;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
  return With([&](TweenNode& node) {
    node.timing.ease = ease;
    node.timing.overshoot = overshoot;
    // Progress prefers a curve to the ease, so one left over would hide the new ease.
    node.timing.curve.reset();
  });
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
  // The node keeps its own copy, so the caller's curve need not outlive the call.
  return With(
      [&](TweenNode& node) { node.timing.curve = std::make_unique<AnimationCurve>(curve); });
}

Tween Tween::SetDelay(float seconds) const {
  return With([&](TweenNode& node) { node.timing.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With([&](TweenNode& node) {
    // A negative count means endless, and 0 is raised to 1, so a tween plays at least once.
    node.timing.loops = count < 0 ? kForever : std::max(count, 1);
    node.timing.loopType = type;
  });
}

Tween Tween::SetRelative() const {
  return With([](TweenNode& node) { AsProperty(node).SetRelative(); });
}

Tween Tween::SetSpeedBased() const {
  return With([](TweenNode& node) { AsProperty(node).SetSpeedBased(); });
}

Tween Tween::SetUnscaled() const {
  return With([](TweenNode& node) { node.timing.unscaled = true; });
}

Tween Tween::SetId(std::string id) const {
  return With([&](TweenNode& node) { node.SetId(std::move(id)); });
}

Tween Tween::SetTarget(Ref<Object> target) const {
  // The object serves both as what the tween's life hangs on and as what searches by object
  // compare with.
  return With([&](TweenNode& node) { node.SetTarget(target, target); });
}

Tween Tween::SetReusable() const {
  return With([](TweenNode& node) { node.reusable = true; });
}

Tween Tween::From() const {
  return With([](TweenNode& node) { AsProperty(node).StartFromEnd(); });
}

Tween Tween::From(float start) const { return From(Vec3(start, start, start)); }

Tween Tween::From(Vec3 start) const {
  return With([&](TweenNode& node) { AsProperty(node).StartFrom(Channels(start)); });
}

Tween Tween::From(Color start) const {
  return With([&](TweenNode& node) { AsProperty(node).StartFrom(Channels(start)); });
}

Tween Tween::OnStart(Callback callback) const {
  // There is one slot for each kind of callback: setting a second one replaces the first.
  return With([&](TweenNode& node) { node.EditCallbacks().onStart = std::move(callback); });
}

Tween Tween::OnUpdate(Callback callback) const {
  return With([&](TweenNode& node) { node.EditCallbacks().onUpdate = std::move(callback); });
}

Tween Tween::OnLoop(Callback callback) const {
  return With([&](TweenNode& node) { node.EditCallbacks().onLoop = std::move(callback); });
}

Tween Tween::OnComplete(Callback callback) const {
  return With([&](TweenNode& node) { node.EditCallbacks().onComplete = std::move(callback); });
}

Tween Tween::OnKill(Callback callback) const {
  return With([&](TweenNode& node) { node.EditCallbacks().onKill = std::move(callback); });
}

void Tween::Kill() const {
  With([](TweenNode& node) { node.Kill(); });
}

void Tween::Complete() const {
  With([](TweenNode& node) {
    // An endless tween has an infinite length, so there is no end to seek.
    if (!std::isfinite(node.Length())) return node.Kill();
    // Seek walks through the loops still to come, so onLoop runs for each: from the first of three
    // loops, it runs three times before onComplete, unless a callback kills or rewinds the tween.
    node.Seek(node.Length());
  });
}

void Tween::Pause() const {
  With([](TweenNode& node) { node.paused = true; });
}

void Tween::Resume() const {
  With([](TweenNode& node) { node.paused = false; });
}

void Tween::Rewind() const {
  With([](TweenNode& node) {
    node.paused = true;
    node.Rewind();
  });
}

void Tween::Restart() const {
  // Rewind leaves the tween paused, so Resume has to come second. A tween that ended without being
  // reusable or nested has been killed, and both calls pass it by.
  Rewind();
  Resume();
}

bool Tween::IsActive() const { return _node && _node->IsAlive() && !_node->IsComplete(); }
bool Tween::IsPlaying() const { return IsActive() && !_node->paused; }
float Tween::Duration() const { return _node ? _node->Length() : 0; }

float Tween::Elapsed() const {
  // The clock keeps the time it was sought to, which may lie past the end: 0.52 s into a tween of
  // 0.5 s reads as 0.5.
  return _node ? std::min(static_cast<float>(_node->Elapsed()), Duration()) : 0;
}

// An empty handle gives a task that is already done, so awaiting it does not hang.
Task<> Tween::Finished() const { return _node ? _node->Finished() : CompletedTask(); }

TweenSequence TweenSequence::Append(const Tween& step) const {
  // An empty step adds nothing, but the next Join still starts at the end of what was there.
  With([&](TweenNode& node) { AsSequence(node).Append(step._node); });
  return *this;
}

TweenSequence TweenSequence::Join(const Tween& step) const {
  With([&](TweenNode& node) { AsSequence(node).Join(step._node); });
  return *this;
}

TweenSequence TweenSequence::Wait(float seconds) const {
  With([&](TweenNode& node) { AsSequence(node).Wait(seconds); });
  return *this;
}

TweenSequence TweenSequence::Call(Callback callback) const {
  With([&](TweenNode& node) { AsSequence(node).Call(std::move(callback)); });
  return *this;
}

TweenSequence TweenSequence::Insert(float time, const Tween& step) const {
  With([&](TweenNode& node) { AsSequence(node).Insert(time, step._node); });
  return *this;
}

TweenSequence TweenSequence::CallAt(float time, Callback callback) const {
  With([&](TweenNode& node) { AsSequence(node).CallAt(time, std::move(callback)); });
  return *this;
}

}  // namespace engine
