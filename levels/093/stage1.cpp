#include "game/core/helpers/values.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Something squeaks under the man's headgear: a hat, a wig beneath it and a cap beneath that. Off
// comes one after the other, and under the last a mouse jumps out, into the trap if it is set.
class Level93Stage1 : public Stage {
  static constexpr float ITEM_DISTANCE_THRESHOLD = 1.5f;
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_IDLE_2_ANIM_STATE = "ManIdle2",
                        MAN_REACTS_ANIM_STATE = "ManReacts",
                        MAN_SURPRISED_ANIM_STATE = "ManSurprised";

  Ref<Character> _manAnimatorController;
  Ref<Dragger> _hatDragger, _wigDragger, _coifDragger;
  Ref<Snapper> _mouseTrapSnapper;
  Ref<Object> _mouseTrapBase;
  Ref<Sprite> _mouseSpriteRenderer;
  Picture _mouseJumpSprite;
  Ref<Object> _foregroundTransform, _mouseFirstJumpTarget, _mouseSecondJumpTarget;
  Sound mouseJumpSFX, mouseSqueakSFX, trapSlamSFX;
  FIELDS(Stage, _manAnimatorController, _hatDragger, _wigDragger, _coifDragger, _mouseTrapSnapper,
         _mouseTrapBase, _mouseSpriteRenderer, _mouseJumpSprite, _foregroundTransform,
         _mouseFirstJumpTarget, _mouseSecondJumpTarget, mouseJumpSFX, mouseSqueakSFX, trapSlamSFX)

  Vec3 _hatInitialPosition, _wigInitialPosition, _coifInitialPosition;
  bool _isMouseTrapPlaced = false;

  void Prepare() override {
    _manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    _mouseTrapBase->Hide();
  }

  void Setup() override {
    _hatInitialPosition = _hatDragger->Position();
    _wigInitialPosition = _wigDragger->Position();
    _coifInitialPosition = _coifDragger->Position();
    _coifDragger->Deactivate();
    _wigDragger->Deactivate();
    On(_mouseTrapSnapper->onSnapped, [this] { OnMouseTrapSnapped(); });
    On(_hatDragger->onDrag, [this] { OnHatDragged(); });
    On(_wigDragger->onDrag, [this] { OnWigDragged(); });
    On(_coifDragger->onDrag, [this] { OnCoifDragged(); });
    // Let go short of its place, the trap wags on its way back.
    RefuseWhenDroppedInVain(*this, _mouseTrapSnapper->GetDragger());
  }

  // Pulled far enough from the head, the item is off: it lets go of the finger and fades away.
  bool HandleItemDrag(const Ref<Dragger>& dragger, Vec3 initialPosition) {
    if ((dragger->Position() - initialPosition).Length() < ITEM_DISTANCE_THRESHOLD) return false;
    dragger->Deactivate();
    dragger->CancelResetPositionAnimation();
    const auto item = dragger->GetObject();
    FadeAll(item, 0, 0.5f).OnComplete([item] { item->Hide(); });
    return true;
  }

  void OnHatDragged() {
    HandleItemDrag(_hatDragger, _hatInitialPosition);
    _wigDragger->Activate();
  }

  void OnWigDragged() {
    HandleItemDrag(_wigDragger, _wigInitialPosition);
    _coifDragger->Activate();
  }

  void OnCoifDragged() {
    if (!HandleItemDrag(_coifDragger, _coifInitialPosition)) return;
    DisableInputs();
    StartRoutine(CoifDraggedCoroutine());
  }

  void OnMouseTrapSnapped() { _isMouseTrapPlaced = true; }

  Routine CoifDraggedCoroutine() {
    co_await Delay(0.5f);
    _manAnimatorController->PlayAnimation(MAN_REACTS_ANIM_STATE);
    const auto mouse = _mouseSpriteRenderer->GetObject();
    _mouseSpriteRenderer->order = 100;
    _mouseSpriteRenderer->image = _mouseJumpSprite;
    mouse->SetLocalAngles({0, 180, -50});
    mouse->SetParent(_foregroundTransform);
    Play(mouseJumpSFX);
    Play(mouseSqueakSFX);
    co_await Sequence()
        .Append(LocalJump(mouse, _mouseFirstJumpTarget->LocalPosition(), 2, 1, 1))
        .Join(LocalRotate(mouse, Vec3{0, 180, 0}, 1));

    if (_isMouseTrapPlaced) {
      Play(trapSlamSFX);
      _mouseSpriteRenderer->SetEnabled(false);
      _mouseTrapBase->Show();
      _manAnimatorController->PlayAnimation(MAN_SURPRISED_ANIM_STATE);
      Complete(1);
      co_return;
    }

    // Nothing waits for it on the floor: it is off into its hole.
    _manAnimatorController->PlayAnimation(MAN_IDLE_2_ANIM_STATE);
    mouse->SetLocalAngles({0, 180, -50});
    Play(mouseJumpSFX);
    Play(mouseSqueakSFX);
    co_await Sequence()
        .Append(LocalJump(mouse, _mouseSecondJumpTarget->LocalPosition(), 0.5f, 1, 0.5f))
        .Join(LocalRotate(mouse, Vec3{0, 180, 0}, 0.5f))
        .Append(Tint(_mouseSpriteRenderer, Color::Black(), 0.25f))
        .Append(Tint(_mouseSpriteRenderer, Set(Color::Black(), {.a = 0}), 0.25f));
    Mistake(0, 0.5f);
  }
};

REGISTER_COMPONENT(Level93Stage1);

}  // namespace pondero
