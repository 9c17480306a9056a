/*
 * Lets the player win by bringing first the mask and then the tape to the same trigger on the man.
 * The mask sets _isCovered, and the tape's handler reads it on arrival to choose between sleep and
 * a mistake. The bat and the alarm clock lead to the shared mistakes.
 */
#include "levels/028/bedroom_stage.h"

namespace pondero {

// His eyes will not shut. The sleep mask in the drawer has lost its strap, so it needs the tape.
class Level28Stage3 : public Level28BedroomStage {
  static constexpr auto kTape = "CustomTag1", kEyePad = "CustomTag3";

  Ref<Toucher> _table;
  Ref<TriggerEmitter> _manTrigger;
  Ref<Object> _openDrawer, _eyePad, _tapeOnFace;
  Sound ductTapeSFX, popSFX;
  FIELDS(Level28BedroomStage, _table, _manTrigger, _openDrawer, _eyePad, _tapeOnFace, ductTapeSFX,
         popSFX)
  bool _isCovered = false;

  void Setup() override {
    Level28BedroomStage::Setup();
    On(_table->onClick, [this] { ReplaceWith(_table, _openDrawer); });
    OnDraggedInto(_manTrigger, kEyePad, [this](auto mask) {
      Play(popSFX);
      ReplaceWith(mask, _eyePad);
      _isCovered = true;
    });
    OnDraggedInto(_manTrigger, kTape,
                  [this](auto tape) { _isCovered ? TapeMask(tape) : TapeBareEyes(); });
    OnDraggedInto(_manTrigger, kBat, [this](auto bat) { KnockOut(_manTrigger, bat); });
    On(_clock->onClick, [this] { RingAlarm(); });
    RefuseDropsInVain();
  }

  void TapeMask(Ref<Object> tape) {
    Play(ductTapeSFX);
    ReplaceWith(tape, _tapeOnFace);
    // The returned length is not used: the stage completes as he begins to drop off.
    FallAsleep();
    Complete();
  }

  void TapeBareEyes() {
    // With the trigger gone, neither the mask nor the bat can be answered after the mistake.
    _manTrigger->Deactivate();
    _man->PlayAnimation("ManSurprised");
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level28Stage3);

}  // namespace pondero
