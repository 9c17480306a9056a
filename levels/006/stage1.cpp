#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A red sock lurks in the machine, and must come out before the green clothes go in.
class Level6Stage1 : public Stage {
  static constexpr auto kGreenCloth = "CustomTag1", kDirtyCloth = "CustomTag2";
  static constexpr int kFullLoad = 3;

  Ref<TriggerEmitter> machineTriggerEmitter, basketTriggerEmitter, shutMachineTriggerEmitter;
  List<Ref<Dragger>> clothOnGroundDraggers;
  Ref<Dragger> dirtyClothDragger;
  Ref<Toucher> machineToucher;
  Ref<Object> machineClosed, machineOpen;
  Ref<Object> machineDirtyCloth, basketDirtyCloth, machineDirtyGreenClothes;
  Sound washerOpenSFX, clothPlaceRustleSFX, thudSFX;
  FIELDS(Stage, machineTriggerEmitter, basketTriggerEmitter, shutMachineTriggerEmitter,
         clothOnGroundDraggers, dirtyClothDragger, machineToucher, machineClosed, machineOpen,
         machineDirtyCloth, basketDirtyCloth, machineDirtyGreenClothes, washerOpenSFX,
         clothPlaceRustleSFX, thudSFX)

  int _draggedGreenClothesCount = 0;
  // Another bump while it rocks would rock it about where it leant.
  Tween _rocking;
  bool _isMachineEmpty = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, dirtyClothDragger);
    for (const auto& thing : clothOnGroundDraggers) RefuseWhenDroppedInVain(*this, thing);
    On(machineToucher->onPress, [this] {
      Play(washerOpenSFX);
      SetOpen(true);
    });
    OnDraggedInto(basketTriggerEmitter, kDirtyCloth, [this] {
      Play(clothPlaceRustleSFX);
      ReplaceWith(dirtyClothDragger, basketDirtyCloth);
      _isMachineEmpty = true;
    });
    OnDraggedInto(machineTriggerEmitter, kGreenCloth, [this](auto cloth) { Load(cloth); });
    // Clothes brought to the shut machine bump against its door, which stays shut.
    OnDraggedInto(shutMachineTriggerEmitter, kGreenCloth, [this] {
      if (!machineClosed->IsActiveSelf() || _rocking.IsActive()) return;
      Play(thudSFX);
      _rocking = ShakeRotation(shutMachineTriggerEmitter, 0.35f, 4);
    });

    SetOpen(false);
    basketDirtyCloth->Hide();
    for (const auto& cloth : machineDirtyGreenClothes->Children()) cloth->Hide();
    for (const auto& cloth : clothOnGroundDraggers) cloth->ResetPosition();
  }

  void SetOpen(bool open) {
    machineClosed->SetActive(!open);
    machineOpen->SetActive(open);
    machineDirtyCloth->SetActive(open);
    open ? machineTriggerEmitter->Activate() : machineTriggerEmitter->Deactivate();
    open ? machineToucher->Deactivate() : machineToucher->Activate();
  }

  void Load(Ref<Object> cloth) {
    Play(clothPlaceRustleSFX);
    ReplaceWith(cloth, machineDirtyGreenClothes->Child(_draggedGreenClothesCount++));
    if (!_isMachineEmpty) return Mistake(1);
    // Nowhere is clear of the towels, the sock in the basket and the machine: the tick goes on the
    // floor between the basket and the machine, where it hides only their edges.
    if (_draggedGreenClothesCount == kFullLoad) Complete(0, Vec2(-0.4f, -2.4f));
  }
};

REGISTER_COMPONENT(Level6Stage1);

}  // namespace pondero
