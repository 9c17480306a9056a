/*
 * Opens the places of a cake step by step and counts the pieces that land in them. Setup hides all
 * places; Pinch shows those for the sides and candles, the second side shows the bottom's, and
 * each candle shows its own flame's. The handlers for the pieces check place and flags, then hand
 * the dragger to Placed, the one spot that counts and completes. A right piece in a wrong or taken
 * place is ignored; snapping a decoy is what costs a mistake.
 */
#include "game/level/tools/pincher.h"
#include "levels/kit/stage.h"

namespace pondero {

// The cake's top is far too tall for the box: pinch it flat first. Then the sides, the bottom
// once both sides stand, a candle on each side and a flame on each candle.
class Level48Stage2 : public Stage {
  Ref<Pincher> cakePincher;
  Ref<Dragger> cakeBottomDragger, line1Dragger, line2Dragger, stick1Dragger, stick2Dragger,
      flame1Dragger, flame2Dragger;
  Ref<Snapper> cakeBottomSnapper, line1Snapper, line2Snapper, stick1Snapper, stick2Snapper,
      flame1Snapper, flame2Snapper;
  Ref<TriggerEmitter> cakeBottomTriggerEmitter, cakeLSideTriggerEmitter, cakeRSideTriggerEmitter,
      candleLStickTriggerEmitter, candleRStickTriggerEmitter, candleLFlameTriggerEmitter,
      candleRFlameTriggerEmitter;
  Ref<Object> cakeTopBig, cakeTopPinched;
  Ref<Dragger> empty1Dragger, empty2Dragger;
  Ref<Snapper> empty1Snapper, empty2Snapper;
  Sound popSFX;
  FIELDS(Stage, cakePincher, cakeBottomDragger, line1Dragger, line2Dragger, stick1Dragger,
         stick2Dragger, flame1Dragger, flame2Dragger, cakeBottomSnapper, line1Snapper, line2Snapper,
         stick1Snapper, stick2Snapper, flame1Snapper, flame2Snapper, cakeBottomTriggerEmitter,
         cakeLSideTriggerEmitter, cakeRSideTriggerEmitter, candleLStickTriggerEmitter,
         candleRStickTriggerEmitter, candleLFlameTriggerEmitter, candleRFlameTriggerEmitter,
         cakeTopBig, cakeTopPinched, empty1Dragger, empty1Snapper, empty2Dragger, empty2Snapper,
         popSFX)

  static constexpr int kPieces = 7;
  // Reaches kPieces with 2 sides, 1 bottom, 2 candles and 2 flames; the pinch itself isn't
  // counted.
  int _snappedCount = 0;
  bool _cakeTopIsReady = false;
  int _cakeSideCount = 0;
  bool _leftLineFilled = false, _rightLineFilled = false, _leftStickFilled = false,
       _rightStickFilled = false, _leftFlameFilled = false, _rightFlameFilled = false;

  void Setup() override {
    _cakeSideCount = 0;
    _leftLineFilled = _rightLineFilled = _leftStickFilled = _rightStickFilled = _leftFlameFilled =
        _rightFlameFilled = false;
    for (const auto& slot :
         {cakeBottomTriggerEmitter, cakeLSideTriggerEmitter, cakeRSideTriggerEmitter,
          candleLStickTriggerEmitter, candleRStickTriggerEmitter, candleLFlameTriggerEmitter,
          candleRFlameTriggerEmitter})
      slot->Hide();
    On(cakePincher->onPinch, [this] { Pinch(); });
    for (const auto& [line, dragger] :
         {std::pair{line1Snapper, line1Dragger}, std::pair{line2Snapper, line2Dragger}})
      On(line->onSnapped, [this, dragger](Ref<TriggerEmitter> slot) { PlaceLine(dragger, slot); });
    On(cakeBottomSnapper->onSnapped, [this](Ref<TriggerEmitter> slot) { PlaceBottom(slot); });
    for (const auto& [stick, dragger] :
         {std::pair{stick1Snapper, stick1Dragger}, std::pair{stick2Snapper, stick2Dragger}})
      On(stick->onSnapped,
         [this, dragger](Ref<TriggerEmitter> slot) { PlaceStick(dragger, slot); });
    for (const auto& [flame, dragger] :
         {std::pair{flame1Snapper, flame1Dragger}, std::pair{flame2Snapper, flame2Dragger}})
      On(flame->onSnapped,
         [this, dragger](Ref<TriggerEmitter> slot) { PlaceFlame(dragger, slot); });
    for (const auto& decoy : {empty1Snapper, empty2Snapper}) {
      On(decoy->onSnapped, [this] {
        Play(popSFX);
        Mistake(1, 1);
      });
    }
  }

  void Pinch() {
    // A pinch that leaves the height at 0.5 changes nothing; at 0.3 or less the tween takes over
    // and brings it to 0.19.
    if (cakePincher->Scale().y > 0.3f) return;
    // Inputs stay off during the half second of the tween. The Guid is kept so that the callback
    // can release this very hold; without that the stage would stay locked.
    const Guid hold = DisableInputs();
    cakePincher->Deactivate();
    ScaleY(cakePincher, 0.19f, 0.5f).OnComplete([this, hold] {
      _cakeTopIsReady = true;
      cakeTopBig->Hide();
      cakeTopPinched->Show();
      OpenSoon({cakeLSideTriggerEmitter, cakeRSideTriggerEmitter});
      // From here on the candles need neither the sides nor the bottom.
      OpenSoon({candleLStickTriggerEmitter, candleRStickTriggerEmitter});
      EnableInputs(hold);
    });
  }

  // slots is copied into the delayed call, which runs after this method has returned, when a
  // reference to the parameter would dangle.
  void OpenSoon(List<Ref<TriggerEmitter>> slots, float seconds = 0.1f) {
    WaitAndDo(seconds, [slots] {
      for (const auto& slot : slots) slot->Show();
    });
  }

  // One more piece in place: switched off, a pop, and at the seventh the cake is done.
  void Placed(const Ref<Dragger>& piece) {
    ++_snappedCount;
    piece->SetEnabled(false);
    Play(popSFX);
    if (_snappedCount == kPieces) Complete(0.5f);
  }

  void PlaceLine(const Ref<Dragger>& line, const Ref<TriggerEmitter>& slot) {
    if (!_cakeTopIsReady) return;
    if (slot == cakeLSideTriggerEmitter && !_leftLineFilled) {
      _leftLineFilled = true;
    } else if (slot == cakeRSideTriggerEmitter && !_rightLineFilled) {
      _rightLineFilled = true;
    } else {
      return;
    }
    ++_cakeSideCount;
    // The flags let each side count once, so the bottom opens at exactly 2, whichever side came
    // first.
    if (_cakeSideCount >= 2) OpenSoon({cakeBottomTriggerEmitter});
    Placed(line);
  }

  void PlaceBottom(const Ref<TriggerEmitter>& slot) {
    if (slot != cakeBottomTriggerEmitter) return;
    // These have been shown since the pinch; where a candle already stands, its filled flag turns
    // away a second one.
    OpenSoon({candleLStickTriggerEmitter, candleRStickTriggerEmitter});
    Placed(cakeBottomDragger);
  }

  void PlaceStick(const Ref<Dragger>& stick, const Ref<TriggerEmitter>& slot) {
    if (!_cakeTopIsReady) return;
    if (slot == candleLStickTriggerEmitter && !_leftStickFilled) {
      _leftStickFilled = true;
      // Opens the flame on this candle's side alone, so the other flame waits for its own candle.
      OpenSoon({candleLFlameTriggerEmitter});
    } else if (slot == candleRStickTriggerEmitter && !_rightStickFilled) {
      _rightStickFilled = true;
      OpenSoon({candleRFlameTriggerEmitter}, 0.3f);
    } else {
      return;
    }
    Placed(stick);
  }

  // The pinched top needs no check here: a stick flag can only be set once the top is ready.
  void PlaceFlame(const Ref<Dragger>& flame, const Ref<TriggerEmitter>& slot) {
    if (slot == candleLFlameTriggerEmitter && _leftStickFilled && !_leftFlameFilled) {
      _leftFlameFilled = true;
    } else if (slot == candleRFlameTriggerEmitter && _rightStickFilled && !_rightFlameFilled) {
      _rightFlameFilled = true;
    } else {
      return;
    }
    Placed(flame);
  }
};

REGISTER_COMPONENT(Level48Stage2);

}  // namespace pondero
