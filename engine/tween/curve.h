#pragma once

#include <optional>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/tween/ease.h"

namespace engine {

// A smooth function through keys. As a field it is a list of keys, each [time, value],
// [time, value, slope] or [time, value, slopeIn, slopeOut], or else the name of an ease.
// Left unset it is the straight line from (0, 0) to (1, 1).
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    // Without them: level at the ends and at peaks, elsewhere towards the neighbours.
    std::optional<float> slopeIn, slopeOut;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(Ease ease) : _ease(ease) {}
  // Throws ArgumentError unless the times rise.
  explicit AnimationCurve(std::vector<Key> keys);

  // Level before the first key and after the last.
  float Evaluate(float time) const;

 private:
  std::vector<Key> _keys;
  Ease _ease = Ease::Linear;  // when there are no keys
};

template <>
struct FieldTraits<AnimationCurve> {
  static void Read(AnimationCurve& field, const DataNode& node, const FieldContext& context);
};

}  // namespace engine
