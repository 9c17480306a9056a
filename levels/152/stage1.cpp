/*
 * Wins on a click of the button and counts a mistake for a click on the cable, on top of the
 * scissors handling from the base Setup. A press on either restarts the hint, and a click cancels
 * it, the button by way of CalmDown and the cable directly.
 */
#include "levels/152/kettle_stage.h"

namespace pondero {

// It has an off button.
class Level152Stage1 : public Level152KettleStage {
  Ref<Toucher> _buttonToucher, _cableToucher;
  Ref<Object> _buttonOpen, _buttonClosed, _cablePlugged, _cableUnplugged;
  FIELDS(Level152KettleStage, _buttonToucher, _cableToucher, _buttonOpen, _buttonClosed,
         _cablePlugged, _cableUnplugged)

  void Setup() override {
    Level152KettleStage::Setup();
    for (auto toucher : {_buttonToucher, _cableToucher})
      On(toucher->onPress, [this] { RestartHint(); });
    On(_buttonToucher->onClick, [this] {
      ReplaceWith(_buttonOpen, _buttonClosed);
      CalmDown();
    });
    On(_cableToucher->onClick, [this] {
      CancelHint();
      Play(electricShockSFX);
      ReplaceWith(_cablePlugged, _cableUnplugged);
      Mistake(1, 0.5f);
    });
  }

  void ShowHint() override { HintTap(_buttonToucher->Position()); }
};

REGISTER_COMPONENT(Level152Stage1);

}  // namespace pondero
