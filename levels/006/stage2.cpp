#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// There is no green soap, but there is blue and there is yellow.
class Level6Stage2 : public Stage {
  static constexpr auto kBlue = "CustomTag1", kYellow = "CustomTag2";

  Ref<TriggerEmitter> bluePowderTriggerEmitter, yellowPowderTriggerEmitter, machineTriggerEmitter;
  Ref<Dragger> bluePowderDragger, yellowPowderDragger;
  Ref<Toucher> machineToucher;
  Color greenPowderColor, yellowPowderColor, bluePowderColor;
  Ref<Object> machineClosed, machineOpen, machineDirtyCloth, machineReservoir;
  Ref<Sprite> bottleAnimation;
  Ref<Object> machinePouringAnimPosition, bluePouringAnimPosition, yellowPouringAnimPosition;
  Sound waterSpillFillSFX, washerDoorCloseSFX, thudSFX;
  FIELDS(Stage, bluePowderTriggerEmitter, yellowPowderTriggerEmitter, machineTriggerEmitter,
         bluePowderDragger, yellowPowderDragger, machineToucher, greenPowderColor,
         yellowPowderColor, bluePowderColor, machineClosed, machineOpen, machineDirtyCloth,
         machineReservoir, bottleAnimation, machinePouringAnimPosition, bluePouringAnimPosition,
         yellowPouringAnimPosition, waterSpillFillSFX, washerDoorCloseSFX, thudSFX)

  Ref<Dragger> _greenPowder;
  Ref<Dragger> _pouring;  // the bottle that the pouring picture shows
  bool _isSoaped = false;
  // Another push while the door judders would judder it about where it leant.
  Tween _judder;

  void Setup() override {
    OnEnter(bluePowderTriggerEmitter, kYellow, [this] {
      if (bluePowderDragger->IsDragging()) {
        Mix(bluePowderDragger, yellowPowderDragger, yellowPouringAnimPosition);
      } else if (yellowPowderDragger->IsDragging()) {
        Mix(yellowPowderDragger, bluePowderDragger, bluePouringAnimPosition);
      }
    });
    OnDraggedInto(machineTriggerEmitter, kBlue, [this] { Fill(bluePowderDragger); });
    OnDraggedInto(machineTriggerEmitter, kYellow, [this] { Fill(yellowPowderDragger); });
    for (const auto& bottle : {bluePowderDragger, yellowPowderDragger})
      RefuseWhenDroppedInVain(*this, bottle);
    On(machineToucher->onPress, [this] {
      if (!_isSoaped) return JudderDoor();
      Play(washerDoorCloseSFX);
      ReplaceWith(machineOpen, machineClosed);
      machineDirtyCloth->Hide();
      Complete(0.5f);
    });

    ReplaceWith(machineClosed, machineOpen);
    machineReservoir->Hide();
    bottleAnimation->Hide();
    for (const auto& bottle : {bluePowderDragger, yellowPowderDragger})
      bottle->Get<Sprite>()->color = ColorOf(bottle);
  }

  Color ColorOf(const Ref<Dragger>& bottle) const {
    if (bottle == _greenPowder) return greenPowderColor;
    return bottle == bluePowderDragger ? bluePowderColor : yellowPowderColor;
  }

  void Mix(const Ref<Dragger>& from, const Ref<Dragger>& into, const Ref<Object>& place) {
    bluePowderTriggerEmitter->Deactivate();
    yellowPowderTriggerEmitter->Deactivate();
    StartRoutine(Pour(from, place));
    Tint(into->Get<Sprite>(), greenPowderColor, 0.8f);
    _greenPowder = into;
  }

  void Fill(const Ref<Dragger>& bottle) {
    machineReservoir->Show();
    StartRoutine(Pour(bottle, machinePouringAnimPosition));
    if (bottle != _greenPowder) return Mistake(1, 1);
    _isSoaped = true;
  }

  // Pushed before the soap is in, the door only bumps on its hinge and swings open again.
  void JudderDoor() {
    if (_judder.IsActive()) return;
    Play(thudSFX);
    _judder = ShakeRotation(machineOpen, 0.35f, 6);
  }

  Routine Pour(Ref<Dragger> bottle, Ref<Object> place) {
    Play(waterSpillFillSFX);
    bottle->CancelDrag();
    // One pouring picture serves every pour: a pour begun while another still shows ends that
    // one first, so that its bottle comes back from where it poured, not from the new pour.
    if (_pouring) EndPour();
    bottleAnimation->SetPosition(place->Position());
    for (const auto& sprite : bottleAnimation->GetAllInChildren<Sprite>(Inactive::Include))
      sprite->color = ColorOf(bottle);
    ReplaceWith(bottle, bottleAnimation);
    _pouring = bottle;
    co_await Delay(1.5f);
    if (_pouring != bottle) co_return;
    EndPour();
    machineReservoir->Hide();
  }

  void EndPour() {
    const Ref<Dragger> bottle = std::exchange(_pouring, {});
    ReplaceWith(bottleAnimation, bottle, true);
    Rotate(bottle, 0, 0.5f);
    bottle->ResetPosition();
  }
};

REGISTER_COMPONENT(Level6Stage2);

}  // namespace pondero
