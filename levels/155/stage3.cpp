/*
 * Three steps lead to the end: open the right cabinet, drag the glove onto the hand, drag the hand
 * to the tray. Clicks and trigger entries move the stage along, and _currentHintStep follows them
 * so that ShowHint points at what is needed next. The order is not forced on the hand: it can
 * reach the tray without the glove, and TouchTray then picks the burning ending instead of the
 * winning one.
 */
#include "engine/render/sorting.h"
#include "levels/kit/gags.h"
#include "levels/kit/hinted_stage.h"

namespace pondero {

// The tray is too hot for a bare hand. There is a glove in the right cabinet.
class Level155Stage3 : public HintedStage {
  // The steps run in this order, and GoOnTo is what changes them. They steer the hint alone;
  // winning or losing does not depend on them.
  enum class HintStep { PointToRightCabinet, DragGloveToHand, DragHandToTray };

  Ref<Toucher> _closetLeftToucher, _closetRightToucher;
  Ref<Object> _closetLeftClosed, _closetLeftOpen, _closetRightClosed, _closetRightOpen;
  Ref<Dragger> _kitchenGloveDragger, _armHandDragger;
  Ref<TriggerEmitter> _handTrigger, _trayTrigger;
  Ref<Sprite> _armHandRenderer;
  Color _armHandBurnColor;
  Ref<Object> _gloveOnHandObj, _burnExclamationObj;
  Sound cupboardOpenSFX, clothingPopSFX, yowMaleAngryYellSFX;
  FIELDS(HintedStage, _closetLeftToucher, _closetRightToucher, _closetLeftClosed, _closetLeftOpen,
         _closetRightClosed, _closetRightOpen, _kitchenGloveDragger, _armHandDragger, _handTrigger,
         _trayTrigger, _armHandRenderer, _armHandBurnColor, _gloveOnHandObj, _burnExclamationObj,
         cupboardOpenSFX, clothingPopSFX, yowMaleAngryYellSFX)

  HintStep _currentHintStep = HintStep::PointToRightCabinet;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {_kitchenGloveDragger, _armHandDragger})
      RefuseWhenDroppedInVain(*this, thing);
    On(_closetLeftToucher->onClick,
       [this] { Open(_closetLeftToucher, _closetLeftClosed, _closetLeftOpen); });
    // Only this cabinet brings out the glove and advances the hint. The left one opens through the
    // same helper and changes nothing else.
    On(_closetRightToucher->onClick, [this] {
      Open(_closetRightToucher, _closetRightClosed, _closetRightOpen);
      _kitchenGloveDragger->Show();
      GoOnTo(HintStep::DragGloveToHand);
    });
    RestartHintDuring(HintStep::DragGloveToHand, _kitchenGloveDragger);
    RestartHintDuring(HintStep::DragHandToTray, _armHandDragger);
    // Being near is not enough: the collider must belong to the glove and be in the player's grip
    // at that moment.
    On(_handTrigger->onTriggerEnter2D, [this](const Ref<Collider>& other) {
      if (IsDragged(other) && other->IsInside(_kitchenGloveDragger)) EquipGlove();
    });
    // The test asks for the hand's own trigger, so another collider of the dragged arm touching
    // the tray does not count.
    On(_trayTrigger->onTriggerEnter2D, [this](const Ref<Collider>& other) {
      if (IsDragged(other) && other->IsInside(_handTrigger)) TouchTray();
    });
    RestartHint();
  }

  void GoOnTo(HintStep step) {
    _currentHintStep = step;
    RestartHint();
  }

  // Picking the thing up and letting it go both start the hint afresh, but only while its step is
  // current. Moving the bare hand during the glove step leaves the hint alone.
  void RestartHintDuring(HintStep step, const Ref<Dragger>& dragger) {
    // The step is captured by value, since the handlers outlive this call.
    const auto restart = [=, this] {
      if (_currentHintStep == step) RestartHint();
    };
    On(dragger->onDragStarted, restart);
    On(dragger->onDragEnded, restart);
  }

  void ShowHint() override {
    const auto bring = [this](const Ref<Object>& thing, const Ref<Object>& goal) {
      // A thing already in hand needs no pointing at.
      if (!IsDragged(thing)) HintDrag(thing->Position(), goal->Position());
    };
    switch (_currentHintStep) {
      case HintStep::PointToRightCabinet:
        return HintTap(_closetRightToucher->Position());
      case HintStep::DragGloveToHand:
        return bring(_kitchenGloveDragger, _handTrigger);
      case HintStep::DragHandToTray:
        // The path starts at the hand's trigger, not at the arm's dragger, because the trigger is
        // what has to meet the tray.
        return bring(_handTrigger, _trayTrigger);
    }
  }

  void Open(const Ref<Toucher>& cabinet, const Ref<Object>& closed, const Ref<Object>& open) {
    cabinet->Deactivate();
    Play(cupboardOpenSFX);
    ReplaceWith(closed, open);
  }

  void EquipGlove() {
    _kitchenGloveDragger->Deactivate();
    Play(clothingPopSFX);
    ReplaceWith(_kitchenGloveDragger, _gloveOnHandObj);
    _armHandRenderer->SetEnabled(false);
    // The arm's own sprite has just been switched off; the sorting group is switched on for the
    // gloved look that takes its place. The arm must carry that component.
    _armHandDragger->Get<SortingGroup>()->SetEnabled(true);
    GoOnTo(HintStep::DragHandToTray);
  }

  void TouchTray() {
    _armHandDragger->Deactivate();
    CancelHint();
    // No flag records the glove. Its object on the hand is put in place by EquipGlove, and whether
    // that object is active decides the ending.
    StartRoutine(_gloveOnHandObj->IsActiveSelf() ? WinCoroutine() : BurnMistakeCoroutine());
  }

  Routine WinCoroutine() {
    _armHandDragger->ResetPosition();
    // Not awaited, so the tray shrinks to 0.6 during the same second in which it moves down by
    // 1.5.
    ScaleTo(_trayTrigger, 0.6f, 1);
    co_await MoveBy(_trayTrigger, {0, -1.5f}, 1);
    Complete(0.5f);
  }

  Routine BurnMistakeCoroutine() {
    co_await Tint(_armHandRenderer, _armHandBurnColor, 0.15f);
    Play(yowMaleAngryYellSFX);
    _burnExclamationObj->Show();
    // Four yoyo loops of 0.5 seconds go up, down, up and down, so the mark ends at its first size
    // after 2 seconds.
    ScaleTo(_burnExclamationObj, _burnExclamationObj->Scale() * 1.2f, 0.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(4, LoopType::Yoyo);
    co_await NextFrame();
    // The duration has to be set before the reset below, which is to use it.
    _armHandDragger->autoResetDuration = 0.25f;
    _armHandDragger->ResetPosition();
    Mistake(1, 0.5f);
  }
};

REGISTER_COMPONENT(Level155Stage3);

}  // namespace pondero
