/*
 * Builds a curve from a field's data and evaluates it. Construction checks the order of the keys
 * and fills in the slopes they lack, so Evaluate only has to find the two keys around a time and
 * join them. Without keys the ease gives the value.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace engine {
namespace {

using Key = AnimationCurve::Key;

float SmoothSlope(const std::vector<Key>& keys, size_t i) {
  if (i == 0 || i + 1 == keys.size()) return 0;
  const Key &before = keys[i - 1], &after = keys[i + 1];
  // A key level with a neighbour counts as a peak too. Values 0, 1, 3 at times 0, 1, 2 give the
  // middle key (3 - 0) / (2 - 0) = 1.5.
  const bool isPeak = (keys[i].value - before.value) * (after.value - keys[i].value) <= 0;
  return isPeak ? 0 : (after.value - before.value) / (after.time - before.time);
}

Key ReadKey(const DataNode& node) {
  const auto& numbers = node.Items();
  if (numbers.size() < 2 || numbers.size() > 4)
    node.Fail("a key of a curve is a time, a value and at most two slopes");
  Key key{numbers[0].AsFloat(), numbers[1].AsFloat()};
  if (numbers.size() > 2) {
    key.slopeIn = numbers[2].AsFloat();
    // With three numbers the last is slopeIn again, so both sides share it.
    key.slopeOut = numbers.back().AsFloat();
  }
  return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
  // Equal times are refused too, since Evaluate divides by the time between keys.
  if (std::ranges::adjacent_find(_keys, std::greater_equal(), &Key::time) != _keys.end())
    throw ArgumentError("the times of a curve must rise from key to key");
  for (size_t i = 0; i < _keys.size(); ++i) {
    const float smooth = SmoothSlope(_keys, i);
    _keys[i].slopeIn = _keys[i].slopeIn.value_or(smooth);
    _keys[i].slopeOut = _keys[i].slopeOut.value_or(smooth);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return Eased(_ease, time);
  const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
  if (next == _keys.begin()) return next->value;
  if (next == _keys.end()) return _keys.back().value;

  // A cubic Hermite span.
  const Key &a = *std::prev(next), &b = *next;
  const float span = b.time - a.time;
  const float t = (time - a.time) / span, u = 1 - t;
  // Slopes are per unit of time, hence the factor span. From (0, 0) to (2, 4), level at both, time
  // 0.5 gives t = 0.25 and 4 * 0.15625 = 0.625.
  return LerpUnclamped(a.value, b.value, t * t * (3 - 2 * t)) +
         span * t * u * (u * a.slopeOut.value_or(0) - t * b.slopeIn.value_or(0));
}

void FieldTraits<AnimationCurve>::Read(AnimationCurve& field, const DataNode& node,
                                       const FieldContext& context) {
  if (node.IsScalar()) {
    Ease ease{};
    FieldTraits<Ease>::Read(ease, node, context);
    field = AnimationCurve(ease);
    return;
  }
  std::vector<Key> keys;
  for (const DataNode& item : node.Items()) keys.push_back(ReadKey(item));
  try {
    field = AnimationCurve(std::move(keys));
  } catch (const ArgumentError& error) {
    node.Fail(error.what());
  }
}

}  // namespace engine
