/*
 * Plays one token's loss, return and fall, with Init setting the resting state that RestoreAsync
 * goes back to.
 */
#include "game/screens/gameplay/zibbo_token_view.h"

#include "engine/base/random.h"

namespace pondero {

REGISTER_COMPONENT(ZibboTokenView);

void ZibboTokenView::Init(bool isConsumed) {
  // Stops a running stamp first, as it would go on writing the scale, angle and alpha set below.
  _tween.Kill();
  Show();
  mistake->SetActive(isConsumed);
  mistake->SetScale(1);
  mistake->SetLocalAngle(0);
  mistake->alpha = 1;
  if (sepLine) sepLine->SetAlpha(1);
}

Task<> ZibboTokenView::ConsumeAsync(std::function<Tween()> shake) {
  // Out of the slot, so that it is drawn over its neighbours while it is large.
  mistake->SetParent(Parent());
  mistake->Show();
  mistake->SetLocalAngle(15);
  const TweenSequence stamp =
      Sequence()
          .Append(ScaleTo(mistake, 1, 0.5f).From(3.f).SetEase(Ease::OutBack, 1.2f))
          .Join(Fade(mistake, 1, 0.1f).From(0.f))
          .Join(LocalRotate(mistake, -5, 0.5f).SetEase(Ease::OutBack, 4));
  if (sepLine) stamp.Join(Fade(sepLine, 0, 0.5f));
  // Starts the jolt halfway through the 0.5 second stamp.
  if (shake) stamp.Insert(0.25f, shake());
  _tween = stamp;
  co_await stamp;
  // The view may have been destroyed during the animation, so that is checked before the cross
  // goes back under it.
  if (IsAlive()) mistake->SetParent(this);
}

Task<> ZibboTokenView::RestoreAsync() {
  Init(false);
  return CompletedTask();
}

Task<> ZibboTokenView::FallAsync(float duration) {
  const Vec3 home = Position();
  // A token left of x = 0 drifts left by up to 1, any other drifts right.
  const float side = home.x < 0 ? Random::Range(-1.f, 0.f) : Random::Range(0.f, 1.f);
  const float drop = Random::Range(0.5f, 1.f);
  const float sway = Random::Range(-0.1f, 0.1f);
  const List<Vec3> path{home + Vec3(sway, -drop / 2), home + Vec3(side, -drop)};
  co_await FollowPath(this, path, duration, PathType::CatmullRom).SetEase(Ease::InOutSine);
  if (IsAlive()) SetPosition(home);
}

}  // namespace pondero
