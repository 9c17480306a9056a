#pragma once

#include "engine/ui/label.h"
#include "game/core/ui/ui_base.h"
#include "game/extras/canvas_lift.h"
#include "game/extras/tutorials/tutorial_definition.h"

namespace pondero {

// Shows one step of a tutorial: it dims the screen but for one control, taps that with a hand, and
// puts a text beside it. It neither animates in nor takes the back button.
class TutorialOverlay final : public UIBase {
 public:
  static constexpr int TargetSortingOrder = 101;  // Between the dim and the pointer.
  static constexpr float BubbleGap = 32;
  static constexpr float SideMargin = 24;
  static constexpr float TapScale = 0.9f;
  static constexpr float TapHalfPeriod = 0.5f;

  std::optional<TutorialCatalog> catalog;
  Ref<Rect> pointerCanvas;  // The space of the hand and the bubble.
  Ref<Rect> hand;           // Points up; its pivot is its fingertip.
  Ref<Rect> bubble;
  Ref<Label> bubbleText;
  TutorialHandPose handPose;
  FIELDS(UIBase, catalog, pointerCanvas, hand, bubble, bubbleText, handPose)

  using UIBase::Show;
  // The text keeps clear of `around` too, a popup that holds the target, where there is room.
  void Show(const Ref<Rect>& target, const LocalizedString& text, const Ref<Object>& liftArea,
            const std::optional<TutorialHandPose>& pose, const Ref<Rect>& around = {});
  // The control that the hand points at, if any.
  const Ref<Rect>& Target() const { return _target; }
  // Leaves only the dim.
  void Release();

  Task<> SetActivationStateAsync(bool isActive, bool skipAnimations = false,
                                 std::function<void(bool)> callback = {}) override;
  void OnBackButtonSignalReceived() override {}
  void LateUpdate() override;
  void OnDestroy() override { _lift.reset(); }

 private:
  static Vec2 FingerDirection(float angle) { return Vec2(0, 1).Rotated(angle); }
  void Place();
  // The room that the hand takes around its fingertip, over a whole tap.
  Box HandReach(float angle) const;
  void PlaceBubble(const Box& target, const Box& handReach);
  // The height of the bubble's middle just beyond that box, above or below it.
  float BubbleHeight(const Box& taken, bool goesAbove) const;
  bool FitsOnScreen(float bubbleHeight) const;

  std::optional<CanvasLift> _lift;
  Ref<Rect> _target;
  Ref<Rect> _around;
  TutorialHandPose _pose;
  Tween _tap;
  float _press = 0;
};

}  // namespace pondero
