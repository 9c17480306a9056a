#include "game/extras/tutorials/tutorial_overlay.h"

#include "engine/ui/layout/layout.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {

REGISTER_COMPONENT(TutorialOverlay);

Task<> TutorialOverlay::SetActivationStateAsync(bool isActive, bool /*skipAnimations*/,
                                                std::function<void(bool)> callback) {
  if (!isActive) Release();
  SetActive(isActive);
  GetCanvas()->SetEnabled(isActive);
  if (callback) callback(isActive);
  return {};
}

void TutorialOverlay::Show(const Ref<Rect>& target, const LocalizedString& text,
                           const Ref<Object>& liftArea,
                           const std::optional<TutorialHandPose>& pose) {
  Release();
  _lift.emplace(liftArea ? liftArea : target->GetObject(), GetCanvas()->sortingLayer,
                TargetSortingOrder);
  if (!text.IsEmpty()) {
    bubble->Show();
    Localize(bubbleText, text);
    RebuildLayout(bubble);
  }
  hand->Show();
  _target = target;
  _pose = pose.value_or(handPose);
  Place();
  _tap = TweenValue(0, 1, TapHalfPeriod, [this](float press) { _press = press; })
             .SetEase(Ease::InOutSine)
             .SetLoops(-1, LoopType::Yoyo)
             .SetUnscaled();
}

void TutorialOverlay::Release() {
  _tap.Kill();
  _target = nullptr;
  _press = 0;
  if (hand) hand->Hide();
  if (bubble) bubble->Hide();
  _lift.reset();
}

void TutorialOverlay::LateUpdate() {
  if (_target) Place();
}

void TutorialOverlay::Place() {
  const Box target = _target->BoxIn(pointerCanvas);
  const Box screen = pointerCanvas->LocalBox();
  const bool fromAbove = _pose.ComesFromAbove(target.Center().y, screen.min.y, screen.Height());
  const Vec2 tip = target.min + target.Size() * _pose.TipAnchor(fromAbove);
  const float angle = _pose.tilt + (fromAbove ? 180 : 0);

  hand->SetLocalAngle(angle);
  hand->SetScale(Lerp(1.f, TapScale, _press));
  hand->SetLocalPosition(tip - FingerDirection(angle) * _pose.PokeDistance() * (1 - _press));
  if (!bubble->IsActiveSelf()) return;
  const Box reach = HandReach(angle);
  PlaceBubble(target, {tip + reach.min, tip + reach.max});
}

Box TutorialOverlay::HandReach(float angle) const {
  const Box pressed = Affine::Rotation({0, 0, angle}).Bounds(hand->LocalBox()).Including(Vec2());
  const Vec2 back = -FingerDirection(angle) * _pose.PokeDistance();
  return pressed.Including(Box{pressed.min + back, pressed.max + back});
}

void TutorialOverlay::PlaceBubble(const Box& target, const Box& handReach) {
  const Box screen = pointerCanvas->LocalBox();
  const Vec2 middle = screen.Center();
  const Vec2 half = bubble->Size() / 2;
  const float room = std::max(0.f, screen.Width() / 2 - half.x - SideMargin);
  const Box taken = target.Including(handReach);
  const bool goesAbove = target.Center().y < middle.y;
  bubble->SetLocalPosition(
      {Clamp(target.Center().x, middle.x - room, middle.x + room),
       goesAbove ? taken.max.y + BubbleGap + half.y : taken.min.y - BubbleGap - half.y});
}

}  // namespace pondero
