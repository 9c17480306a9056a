#pragma once

#include <optional>

#include "engine/tween/actor.h"
#include "engine/tween/curve.h"

namespace engine {

// A tween of its own object, written in a scene. Whatever is set plays together, in local space:
//   TweenAnimation: {move: [0, 0.2], duration: 0.8, loops: -1, loopType: Yoyo, ease: InOutSine}
class TweenAnimation : public Actor {
 public:
  std::optional<Vec3> move;  // by
  std::optional<Vec3> moveTo;
  List<Vec3> path;              // a smooth one, through offsets from the start
  std::optional<float> rotate;  // by
  std::optional<Vec3> scale;
  std::optional<float> fade;  // of every renderer on and below the object
  std::optional<Color> color;
  std::optional<Vec3> punchScale;
  std::optional<float> punchRotation;
  std::optional<Vec2> shake;

  float duration = 1;
  float delay = 0;
  AnimationCurve ease{Ease::OutQuad};
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool from = false;     // from the given values to the object's own
  bool autoPlay = true;  // when the object is first shown
  bool unscaled = false;
  FIELDS(Actor, move, moveTo, path, rotate, scale, fade, color, punchScale, punchRotation, shake,
         duration, delay, ease, loops, loopType, from, autoPlay, unscaled)

  void Play() { GetTween().Resume(); }
  void Pause() { GetTween().Pause(); }
  void Rewind() { GetTween().Rewind(); }
  void Restart() { GetTween().Restart(); }
  // Stops it where it is, for good.
  void Kill() { GetTween().Kill(); }

  // Made on first use, paused.
  const Tween& GetTween();

  void OnLoaded(const DataNode& source) override;
  void OnCreate() override;
  // An endless loop rests while its object is hidden, as nobody could see it play: it is there
  // for the look alone, and nothing waits for its end.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tween Build();

  std::optional<Tween> _tween;
  bool _restsWhileHidden = false;
};

}  // namespace engine
