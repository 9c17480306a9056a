/*
 * Points a tapping hand at one control and puts a text bubble beside it. Show releases the
 * previous step, lifts the control and starts an endless tween of `_press`; LateUpdate then places
 * hand and bubble anew, so they follow both the tween and a control that moves. All boxes are
 * measured in the space of pointerCanvas.
 */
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
                           const Ref<Object>& liftArea, const std::optional<TutorialHandPose>& pose,
                           const Ref<Rect>& around) {
  Release();
  _lift.emplace(liftArea ? liftArea : target->GetObject(), GetCanvas()->sortingLayer,
                TargetSortingOrder);
  // With an empty text the bubble stays hidden, as Release left it, and Place skips it.
  if (!text.IsEmpty()) {
    bubble->Show();
    Localize(bubbleText, text);
    // Place reads the bubble's size, so the layout must fit the new text first.
    RebuildLayout(bubble);
  }
  hand->Show();
  _target = target;
  _around = around;
  _pose = pose.value_or(handPose);
  Place();
  // Unscaled, so the hand keeps tapping while game time stands still. A half period of 0.5 gives
  // one full tap per second.
  _tap = TweenValue(0, 1, TapHalfPeriod, [this](float press) { _press = press; })
             .SetEase(Ease::InOutSine)
             .SetLoops(-1, LoopType::Yoyo)
             .SetUnscaled();
}

void TutorialOverlay::Release() {
  _tap.Kill();
  _target = nullptr;
  _around = nullptr;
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
  // The extra half turn makes the upright hand point down: a tilt of 25 becomes 205.
  const float angle = _pose.tilt + (fromAbove ? 180 : 0);

  hand->SetLocalAngle(angle);
  hand->SetScale(Lerp(1.f, TapScale, _press));
  // At press 0 the fingertip is the whole poke distance back along the finger; at press 1 it
  // touches `tip`.
  hand->SetLocalPosition(tip - FingerDirection(angle) * _pose.PokeDistance() * (1 - _press));
  if (!bubble->IsActiveSelf()) return;
  const Box reach = HandReach(angle);
  PlaceBubble(target, {tip + reach.min, tip + reach.max});
}

Box TutorialOverlay::HandReach(float angle) const {
  // The fingertip is the origin here. The same box moved back by the poke distance covers the
  // other end of the tap.
  const Box pressed = Affine::Rotation({0, 0, angle}).Bounds(hand->LocalBox()).Including(Vec2());
  const Vec2 back = -FingerDirection(angle) * _pose.PokeDistance();
  return pressed.Including(Box{pressed.min + back, pressed.max + back});
}

void TutorialOverlay::PlaceBubble(const Box& target, const Box& handReach) {
  const Box screen = pointerCanvas->LocalBox();
  const Vec2 middle = screen.Center();
  // How far the bubble's middle may stray sideways: screen 1000 and bubble 600 give 500 - 300 - 24
  // = 176. A bubble too wide for the screen gets 0 and is centred.
  const float room = std::max(0.f, screen.Width() / 2 - bubble->Size().x / 2 - SideMargin);
  const Box taken = target.Including(handReach);
  const bool goesAbove = target.Center().y < middle.y;
  float y = BubbleHeight(taken, goesAbove);
  // Over the rest of a popup the text would hide what the player is about to choose from.
  if (_around) {
    const Box popup = taken.Including(_around->BoxIn(pointerCanvas));
    // The preferred side is tried first. If the text fits on neither, the height beside the
    // control and hand stands.
    for (const bool above : {goesAbove, !goesAbove}) {
      if (!FitsOnScreen(BubbleHeight(popup, above))) continue;
      y = BubbleHeight(popup, above);
      break;
    }
  }
  bubble->SetLocalPosition({Clamp(target.Center().x, middle.x - room, middle.x + room), y});
}

float TutorialOverlay::BubbleHeight(const Box& taken, bool goesAbove) const {
  const float half = bubble->Size().y / 2;
  return goesAbove ? taken.max.y + BubbleGap + half : taken.min.y - BubbleGap - half;
}

bool TutorialOverlay::FitsOnScreen(float y) const {
  const Box screen = pointerCanvas->LocalBox();
  const float half = bubble->Size().y / 2;
  return y + half <= screen.max.y - SideMargin && y - half >= screen.min.y + SideMargin;
}

}  // namespace pondero
