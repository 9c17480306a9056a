/*
 * Plays the chest's reveal: it grows in the middle of the page, shakes, opens with a flash and a
 * beam, and slides to its place in the layout. Prepare leaves it shut and unseen; PlayOpenAsync
 * runs the sequence and ends when the lid opens, while the slide and flash go on. The slide is
 * kept as an elapsed time and an applied offset, so stopping can take the offset back out exactly.
 * Update drives the shake and the beam's turn from the same state that the sequence switches on
 * and off.
 */
#include "game/arena/ui/chest_view.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "game/arena/ui/arena_format.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaChestView);

namespace ZibboArenaChestSlide {

// Solves for the offset that puts the closed chest's middle on the page's middle. Along one axis,
// with page middle 0, place 200, scale 2 and closed middle 10, it is 0 - (200 + 2 * 10) = -220.
Vec2 StartOffset(Vec2 pageMiddle, Vec2 place, Vec2 restScale, Vec2 closedMiddle) {
  return pageMiddle - (place + restScale * closedMiddle);
}

// Shrinks the offset to nothing over the slide: -220 at linear half time is -110. Both ends are
// returned exactly, so the chest lands on its place whatever the ease gives there.
Vec2 OffsetAt(Vec2 startOffset, float seconds, float slideSeconds, Ease ease) {
  const float p = ZibboArenaRewardRevealPath::Progress(seconds, slideSeconds);
  if (p <= 0) return startOffset;
  if (p >= 1) return {};
  return startOffset * (1 - Eased(ease, p));
}

Vec2 MouthAt(Vec2 mouthAtPlace, Vec2 startOffset, float seconds, float slideSeconds, Ease ease) {
  return mouthAtPlace + OffsetAt(startOffset, seconds, slideSeconds, ease);
}

}  // namespace ZibboArenaChestSlide

// The skins are static, so the returned reference stays valid. A tier of None throws, which is why
// callers deal with it before HoldClosed.
const ZibboArenaChestSkin& ZibboArenaChestView::SkinOf(ZibboArenaChestTier tier) {
  static const ZibboArenaChestSkin first{FIRST_SKIN, Color(0.87f, 0.25f, 0.22f),
                                         Color(1, 0.82f, 0.25f)};
  static const ZibboArenaChestSkin second{SECOND_SKIN, Color(0.25f, 0.5f, 0.9f),
                                          Color(0.86f, 0.9f, 0.96f)};
  static const ZibboArenaChestSkin third{THIRD_SKIN, Color(0.66f, 0.43f, 0.24f),
                                         Color(0.8f, 0.55f, 0.3f)};
  switch (tier) {
    case ZibboArenaChestTier::First:
      return first;
    case ZibboArenaChestTier::Second:
      return second;
    case ZibboArenaChestTier::Third:
      return third;
    default:
      throw OutOfRangeError("tier");
  }
}

// Read from the object once and kept. The first call has to come before the scale is set to 0 for
// the growing, or 0 would be remembered as the resting size.
Vec3 ZibboArenaChestView::RestScale() {
  if (!_restScale) _restScale = GetObject()->Scale();
  return *_restScale;
}

// The clip set to its first frame and frozen; the lid shut, in the skin's colours.
void ZibboArenaChestView::HoldClosed(ZibboArenaChestTier tier) {
  const ZibboArenaChestSkin& skin = SkinOf(tier);
  body->GetObject()->SetActive(true);
  for (const Ref<Image>& part : woodParts) part->color = skin.Wood;
  for (const Ref<Image>& part : bandParts) part->color = skin.Band;
  closedPose->SetActive(true);
  openPose->SetActive(false);
  _clipTime = 0;
  // A time scale of 0 makes Update return before it touches the body.
  _clipTimeScale = 0;
  body->GetObject()->SetLocalAngle(0);
  body->GetObject()->SetScale(1);
}

// Offsets are in the parent's space, and move the anchored position, which the layout keeps.
void ZibboArenaChestView::ShowInMiddle() {
  // Measures the closed body in the chest's own space. This needs the body active and the chest at
  // its resting scale, so callers set that scale first and shrink to 0 only afterwards.
  const Vec2 local = GetObject()->ToLocal(body->WorldBox().Center());
  _closedMiddle = {local.x, local.y};
  _slideAt = 0;
  ShowSlide();
}

Vec2 ZibboArenaChestView::StartOffset() {
  const Ref<Object> parent = GetObject()->Parent();
  const Vec2 pageMiddle = parent->ToLocal(Vec3(page->WorldBox().Center()));
  // The position already contains the applied offset. Taking it out keeps the result the same
  // during the slide, instead of building on the last move.
  const Vec2 place = Vec2(GetObject()->LocalPosition()) - _offset;
  const Vec3 rest = RestScale();
  return ZibboArenaChestSlide::StartOffset(pageMiddle, place, {rest.x, rest.y}, _closedMiddle);
}

// Moves the chest by the difference between wanted and applied offset, so repeated calls do not
// add up. From -220 to -110 it moves by 110. An empty _slideAt wants no offset, and differences
// shorter than 0.00001 are skipped.
void ZibboArenaChestView::ShowSlide() {
  const Vec2 target =
      _slideAt ? ZibboArenaChestSlide::OffsetAt(StartOffset(), *_slideAt, slideSeconds, slideEase)
               : Vec2{};
  if ((target - _offset).LengthSquared() >= 1e-10f) {
    const Ref<Rect> rect = GetRect();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (target - _offset));
    _offset = target;
  }
}

// Predicts where the mouth will be at a given time of the slide, in world space, so something can
// be aimed at it ahead of time. The depth is taken from the mouth's current position.
Vec3 ZibboArenaChestView::MouthAt(float seconds) {
  const Ref<Object> parent = GetObject()->Parent();
  const Vec3 now = parent->ToLocal(mouth->WorldBox().Center());
  const Vec2 atPlace = Vec2(now) - _offset;
  const Vec2 at = ZibboArenaChestSlide::MouthAt(atPlace, _slideAt ? StartOffset() : Vec2{}, seconds,
                                                slideSeconds, slideEase);
  return parent->ToWorld({at.x, at.y, now.z});
}

// Runs from the start scale and opaque at 0 to the end scale and fully transparent at 1.
void ZibboArenaChestView::SetFlash(float p) {
  flash->GetObject()->SetScale(flashStartScale + (flashEndScale - flashStartScale) * p);
  flash->SetAlpha(1 - p);
}

void ZibboArenaChestView::OpenLid() {
  closedPose->SetActive(false);
  openPose->SetActive(true);
  flash->GetObject()->SetPosition(mouth->WorldBox().Center());
  flash->GetObject()->SetActive(true);
  SetFlash(0);
  beam->GetObject()->SetActive(true);
  beam->GetObject()->SetScale(0.6f);
  _beamSpeed = beamBoost;
}

void ZibboArenaChestView::LidEffectsOff() {
  flash->GetObject()->SetActive(false);
  beam->GetObject()->SetActive(false);
  _beamSpeed = 1;
}

// Ends both tweens and settles a pending wait, so that a caller of PlayOpenAsync does not hang
// when the chest is hidden or replayed. That wait ends as if the lid had opened.
void ZibboArenaChestView::Stop() {
  _sequence.Kill();
  _slide.Kill();
  if (_play) _play->TrySetResult(true);
  _play.reset();
}

void ZibboArenaChestView::Hide() {
  _slideAt.reset();
  ShowSlide();
  GetObject()->SetActive(false);
}

void ZibboArenaChestView::OnDisable() {
  // Stopping alone would leave the chest partway; clearing the slide puts it back on its layout
  // position.
  Stop();
  _slideAt.reset();
  ShowSlide();
}

void ZibboArenaChestView::Prepare(ZibboArenaChestTier tier) {
  Stop();
  if (tier == ZibboArenaChestTier::None) return Hide();
  RestScale();
  GetObject()->SetActive(true);
  HoldClosed(tier);
  GetObject()->SetScale(*_restScale);
  ShowInMiddle();
  GetObject()->SetScale(0);
  // The body had to be active for measuring and is turned off only now.
  body->GetObject()->SetActive(false);
  LidEffectsOff();
}

// Ends when the lid opens, after growSeconds + lidSeconds, not when the chest has reached its
// place. A tier of None hides the chest and ends at once.
Task<> ZibboArenaChestView::PlayOpenAsync(ZibboArenaChestTier tier, CancellationToken token) {
  token.ThrowIfCancelled();
  Stop();
  if (tier == ZibboArenaChestTier::None) {
    Hide();
    co_return;
  }
  RestScale();
  GetObject()->SetActive(true);
  HoldClosed(tier);
  GetObject()->SetScale(*_restScale);
  LidEffectsOff();
  ShowInMiddle();
  GetObject()->SetScale(0);
  // Made after Stop, which settles and clears the previous play's source.
  _play.emplace();
  const Task<bool> lidOpen = _play->GetTask();
  const Ref<ZibboArenaChestView> self = this;
  Tween sequence =
      Sequence()
          .Append(ScaleTo(GetObject(), *_restScale, growSeconds).SetEase(Ease::OutBack))
          .Call([this] { _clipTimeScale = 1; })
          .Wait(lidSeconds)
          .Call([this] {
            OpenLid();
            // The value is elapsed seconds, hence the linear ease here; OffsetAt applies
            // slideEase, and easing here too would apply it twice. A separate tween lets the flash
            // play during the slide.
            _slide = TweenValue(0, slideSeconds, slideSeconds,
                                [this](float at) {
                                  // At the end the time is cleared, which makes ShowSlide remove
                                  // the remaining offset.
                                  _slideAt = at >= slideSeconds ? std::nullopt : std::optional(at);
                                  ShowSlide();
                                })
                         .SetEase(Ease::Linear)
                         .SetUnscaled();
            if (_play) _play->TrySetResult(true);
          })
          .Append(TweenValue(0, 1, flashSeconds, [this](float p) { SetFlash(p); })
                      .SetEase(Ease::OutQuad))
          .CallAt(growSeconds + lidSeconds + beamBoostSeconds, [this] { _beamSpeed = 1; })
          .SetUnscaled()
          .OnKill([this] {
            // Also reached when the sequence is killed early, so the beam slows down and the wait
            // is still settled.
            _beamSpeed = 1;
            if (_play) _play->TrySetResult(true);
          });
  _sequence = sequence;
  const CancellationRegistration cancel = token.Register([self] {
    if (self) self->Stop();
  });
  co_await lidOpen;
  // Stop settles the wait with a normal result, so the token is tested again to report a
  // cancellation.
  token.ThrowIfCancelled();
}

void ZibboArenaChestView::Update() {
  // Unscaled like the tweens, so the shake keeps pace with them when game time is slowed.
  const float dt = Time::UnscaledDelta();
  if (beam->GetObject()->IsActiveSelf())
    beam->GetObject()->SetLocalAngle(beam->GetObject()->LocalAngle() + 40 * _beamSpeed * dt);
  if (_clipTimeScale <= 0) return;
  // The "Opening" clip: a squash that builds into a shake, and a settle once the lid is open.
  _clipTime += dt * _clipTimeScale;
  // Rises from 0 to 1 until the lid opens; the lower bound avoids dividing by 0.
  const float build = Clamp01(_clipTime / std::max(lidSeconds, 0.01f));
  // Stays 1 while the lid is shut, then falls to 0 within a third of a second: 0.1 seconds after
  // opening it is 0.7.
  const float settle = IsLidOpen() ? std::max(0.0f, 1 - (_clipTime - lidSeconds) * 3) : 1;
  const float shake = std::sin(_clipTime * 38) * 5 * build * settle;
  body->GetObject()->SetLocalAngle(shake);
  const float squash = 1 - 0.08f * build * settle;
  // Width gains what height loses: at full strength, 1.08 wide and 0.92 high.
  body->GetObject()->SetScale({2 - squash, squash, 1});
  if (!IsLidOpen() || settle <= 0) {
    // At settle 0 the shake is 0 and the scale 1, so the body freezes upright at its normal size.
    if (settle <= 0) _clipTimeScale = 0;
  }
}

}  // namespace pondero
