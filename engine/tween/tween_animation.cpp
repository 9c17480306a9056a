/*
 * Builds one reusable sequence out of the fields that are set, on first use, and ties its playing
 * to the object's being shown or hidden. It is built paused, so that autoPlay or a caller decides
 * when it starts.
 */
#include "engine/tween/tween_animation.h"

#include "engine/render/renderer.h"

namespace engine {

REGISTER_COMPONENT(TweenAnimation);

void TweenAnimation::OnLoaded(const DataNode& source) {
  if (color && !Get<Renderer>()) source.Fail("'color' needs something drawn on the same object");
  if (from && !path.empty()) source.Fail("a 'path' cannot be played with 'from'");
}

void TweenAnimation::OnCreate() {
  // A script that has already taken it in hand knows better.
  if (_tween) return;
  GetTween();
  if (autoPlay) Play();
}

void TweenAnimation::OnEnable() {
  // The flag marks a pause made by OnDisable, so a tween that a script paused stays paused when
  // the object is shown again.
  if (std::exchange(_restsWhileHidden, false) && _tween) _tween->Resume();
}

void TweenAnimation::OnDisable() {
  if (loops >= 0 || !_tween || !_tween->IsPlaying()) return;
  _tween->Pause();
  _restsWhileHidden = true;
}

const Tween& TweenAnimation::GetTween() {
  if (!_tween) _tween = Build();
  return *_tween;
}

Tween TweenAnimation::Build() {
  const TweenSequence all = Sequence();
  // Nothing is appended, so each Join starts at time 0 and the steps run together. The punches and
  // the shake bypass this helper: neither `from` nor `ease` applies to them.
  auto add = [&](const Tween& step) { all.Join((from ? step.From() : step).SetEase(ease)); };
  if (move) add(LocalMoveBy(this, *move, duration));
  if (moveTo) add(LocalMove(this, *moveTo, duration));
  if (!path.empty()) add(FollowLocalPath(this, path, duration, PathType::CatmullRom).SetRelative());
  if (rotate) add(RotateBy(this, *rotate, duration));
  if (scale) add(ScaleTo(this, *scale, duration));
  if (color) add(Tint(Get<Renderer>(), *color, duration));
  if (fade) {
    for (const auto& renderer : GetAllInChildren<Renderer>(Inactive::Include))
      add(Fade(renderer, *fade, duration));
  }
  if (punchScale) all.Join(PunchScale(this, *punchScale, duration));
  if (punchRotation) all.Join(PunchRotation(this, *punchRotation, duration));
  if (shake) all.Join(Shake(this, duration, *shake));

  // Delay and loops belong to the sequence, so the steps wait and repeat as one.
  all.SetDelay(delay).SetLoops(loops, loopType).SetTarget(this).SetReusable().Pause();
  if (unscaled) all.SetUnscaled();
  return all;
}

}  // namespace engine
