// The list of running tweens: advances them, finds them and buries them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "engine/scene/object.h"
#include "engine/tween/tween_node.h"

namespace engine {
namespace {

// One list, reached through Global, serves every function here. StartTween appends to it and only
// UpdateTweens takes nodes out, so the order of making is kept.
struct Running {
  ~Running() {
    // Handles share ownership of the nodes, so dropping the list alone need not end them.
    for (auto& node : nodes) node->Release();
  }

  std::vector<std::shared_ptr<TweenNode>> nodes;  // oldest first, so the later of two wins
  const TweenNode* advancing = nullptr;           // whose callbacks may be running now
};

// With many tweens few of their nodes and targets are in the cache. Asking for those a few places
// ahead lets the memory fetch them side by side, not one after the other.
constexpr size_t kNodesAhead = 16, kTargetsAhead = 8;

// Seeks to an absolute time: 0.5 seconds elapsed plus a frame of 0.25 seeks to 0.75. A
// std::exception thrown on the way costs only this tween, and the update goes on with the next.
void Advance(TweenNode& node, float seconds) {
  auto& advancing = Global<Running>().advancing;
  const TweenNode* outer = std::exchange(advancing, &node);
  // Puts back the outer node and not null, so nested calls unwind properly. It runs on leaving the
  // function, so the mark still stands while the handler kills the node.
  const ScopeExit restore([&] { advancing = outer; });
  try {
    node.Seek(node.Elapsed() + seconds);
  } catch (const std::exception& error) {
    Log::Exception(error);
    node.Kill();
  }
}

// Returns handles in a list of its own, so callers can kill or complete tweens while callbacks add
// to the running list. The predicate runs inside the loop and must not add any.
template <class Predicate>
std::vector<Tween> Find(Predicate matches) {
  std::vector<Tween> found;
  for (const auto& node : Global<Running>().nodes)
    if (!node->nested && matches(*node)) found.emplace_back(node);
  return found;
}

// Anything but 0 and 1 means z, so a negative axis must be dealt with before the call.
float& AxisOf(Vec3& point, int axis) { return axis == 0 ? point.x : axis == 1 ? point.y : point.z; }

std::vector<Tween> TweensOn(const Ref<Object>& target) {
  // Without the null test, a null target would match the tweens that have no target object.
  return Find([&](const TweenNode& node) { return target && node.TargetObject() == target; });
}

std::vector<Tween> TweensNamed(const std::string& id) {
  return Find([&](const TweenNode& node) { return !id.empty() && node.Id() == id; });
}

}  // namespace

// The frame and the routine noted here are what KillOthersCallbacks later spares a tween by. The
// routine is held weakly, so a tween does not keep its flag alive.
void StartTween(std::shared_ptr<TweenNode> node) {
  node->madeIn = Time::Frame();
  if (const detail::StopFlag* routine = detail::RunningRoutine())
    node->madeBy = routine->weak_from_this();
  Global<Running>().nodes.push_back(std::move(node));
}

void UpdateTweens() {
  auto& nodes = Global<Running>().nodes;
  const float scaled = Time::Delta();
  const float unscaled = Time::UnscaledDelta();
  bool anyLeft = false;

  // By index, because callbacks add to the list. What they add starts in the next frame.
  for (size_t i = 0, count = nodes.size(); i < count; ++i) {
    // Nodes are asked for farther ahead than targets: node 16 at step 0, its target at step 8.
    if (i + kNodesAhead < count) nodes[i + kNodesAhead]->PrefetchNode();
    if (i + kTargetsAhead < count) nodes[i + kTargetsAhead]->PrefetchTarget();
    // Refers to the node itself and not to its slot, so it survives the list growing during a
    // callback.
    TweenNode& node = *nodes[i];
    if (node.nested) {
      anyLeft = true;
    } else if (!node.IsAlive()) {
      // The slot stays until the loop is over, as erasing here would shift the indexes. A node
      // that dies after its turn waits for the next update. One that is complete but alive stays
      // listed.
      node.Kill();
      node.Release();
      anyLeft = true;
    } else if (!node.paused && !node.IsComplete()) {
      const float seconds = node.timing.unscaled ? unscaled : scaled;
      // At a delta of zero there is no seek at all.
      if (seconds > 0) Advance(node, seconds);
    }
  }
  if (anyLeft)
    std::erase_if(nodes, [](const auto& node) { return node->nested || node->IsReleased(); });
}

void KillTweens(Ref<Object> target) {
  for (const Tween& tween : TweensOn(target)) tween.Kill();
}

void KillTweensById(const std::string& id) {
  for (const Tween& tween : TweensNamed(id)) tween.Kill();
}

void CompleteTweens(Ref<Object> target) {
  for (const Tween& tween : TweensOn(target)) tween.Complete();
}

void CompleteTweensById(const std::string& id) {
  for (const Tween& tween : TweensNamed(id)) tween.Complete();
}

bool IsTweening(Ref<Object> target) {
  return std::ranges::any_of(TweensOn(target), &Tween::IsPlaying);
}

// Spares the tween being advanced, those made in this frame or by the running routine, and those
// that call nothing back.
void KillOthersCallbacks(const Owner& owner) {
  const auto& running = Global<Running>();
  const auto others = Find([&](const TweenNode& node) {
    if (&node == running.advancing || !node.IsOwnedBy(owner) || !node.IsAlive()) return false;
    if (node.madeIn == Time::Frame() || detail::IsOfRunning(node.madeBy.lock())) return false;
    return node.CallsBack();
  });
  for (const Tween& tween : others) tween.Kill();
}

// The longest rest counts: 2 of 3 seconds done and 1 of 5 done give 4. Endless tweens are left
// out, and with nothing playing the result is 0.
float TweenTimeLeft(Ref<Object> target) {
  float left = 0;
  for (const Tween& tween : Find([&](const TweenNode& node) { return node.PlaysOn(target); })) {
    const float duration = tween.Duration();
    if (tween.IsPlaying() && std::isfinite(duration))
      left = std::max(left, duration - tween.Elapsed());
  }
  return left;
}

bool IsMovedForEver(Ref<Object> target) {
  if (!target) return false;
  std::vector<TweenNode::PlaceEnd> ends;
  return std::ranges::any_of(Global<Running>().nodes, [&](const auto& node) {
    return !node->nested && node->IsAlive() && !node->IsComplete() && !node->paused &&
           node->PlaysOn(target) && !node->EndsOfPlace(target, node->Elapsed(), ends);
  });
}

// Plays the ends through in order of time without touching the target. The parent is taken as it
// stands now. Gives nothing if no tween has an end to offer.
std::optional<Vec3> PlaceAtTweensEnd(Ref<Object> target, std::optional<Vec3> from) {
  if (!target) return {};
  std::vector<TweenNode::PlaceEnd> ends;
  for (const auto& node : Global<Running>().nodes) {
    if (node->nested || !node->IsAlive() || node->IsComplete() || node->paused ||
        !node->PlaysOn(target))
      continue;
    // A list for each node, so that ends gathered before a failure are dropped with it.
    std::vector<TweenNode::PlaceEnd> found;
    if (node->EndsOfPlace(target, node->Elapsed(), found))
      ends.insert(ends.end(), found.begin(), found.end());
  }
  if (ends.empty()) return {};
  // Stable, so of two ends at the same time the newer tween is applied last and wins, as it does
  // in the update.
  std::ranges::stable_sort(ends, {}, &TweenNode::PlaceEnd::in);
  const Ref<Object> parent = target->Parent();
  const auto toWorld = [&](Vec3 point) { return parent ? parent->ToWorld(point) : point; };
  const auto toLocal = [&](Vec3 point) { return parent ? parent->ToLocal(point) : point; };
  Vec3 local = from ? toLocal(*from) : target->LocalPosition();
  for (TweenNode::PlaceEnd end : ends) {
    // From a given start an offset counts with its whole way; from the present place, with
    // `value`.
    if (from && end.isOffset) end.value = end.wholeWay;
    const bool inWorld = end.place == TweenProperty::Place::World;
    const Vec3 place = inWorld ? toWorld(local) : local;
    Vec3 value = place;
    if (end.axis < 0) {
      value = end.isOffset ? place + Vec3(end.value) : Vec3(end.value);
    } else {
      float& along = AxisOf(value, end.axis);
      // The number is in x whichever the axis: at (1, 2, 0), axis 1 and value 3 give y = 3, or 5
      // as an offset.
      along = end.isOffset ? along + end.value.x : end.value.x;
    }
    local = inWorld ? toLocal(value) : value;
  }
  return toWorld(local);
}

}  // namespace engine
