#include "levels/008/bomb_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// The next page of the manual gives the order of the wires, in pictures of their colours.
class Level8Stage2 : public Level8BombStage {
  static constexpr auto kJaws = "CustomTag1";

  Ref<Dragger> pliersDragger;
  List<Ref<TriggerEmitter>> cableCutOrders;
  Ref<Object> pliersStartRef;
  Sound wireCutSFX;
  FIELDS(Level8BombStage, pliersDragger, cableCutOrders, pliersStartRef, wireCutSFX)

  int cutCableCounter = 0;
  bool hasCut = false;

  void Setup() override {
    // Let go where they cut nothing, the pliers wag on their way home; after a cut they only go
    // back for the next wire.
    On(pliersDragger->onDragStarted, [this] { hasCut = false; });
    RefuseWhenDroppedInVain(*this, pliersDragger, [this] { return !hasCut; });
    StartRoutine(CountDown());
    On(bookSwiper->onPress, [this] { TurnPage(); });
    for (const auto& wire : cableTES)
      OnDraggedInto(wire, kJaws, [this, wire] { StartRoutine(Cut(wire)); });
  }

  Routine Cut(Ref<TriggerEmitter> wire) {
    hasCut = true;
    wire->Deactivate();
    Play(wireCutSFX);
    ShowCut(wire);
    co_await Delay(0.2f);
    if (wire != cableCutOrders[cutCableCounter]) {
      Explode();
      Move(pliersDragger, pliersStartRef, 0.2f);
    } else if (++cutCableCounter == cableCutOrders.Count()) {
      Complete();
    }
  }
};

REGISTER_COMPONENT(Level8Stage2);

}  // namespace pondero
