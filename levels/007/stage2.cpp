#include "levels/kit/gags.h"

namespace pondero {

// There is no packet of seeds, but an apple cut open in the pit is full of them.
class Level7Stage2 : public Stage {
  static constexpr auto kApple = "CustomTag1", kBluntTool = "CustomTag2",
                        kStrawberry = "CustomTag3", kKnife = "CustomTag4", kSoil = "CustomTag5";

  Ref<TriggerEmitter> floorTE;
  Ref<Dragger> hammerDragger, shovelDragger, strawBerryDragger, knifeDragger, soilDragger;
  List<Ref<Dragger>> apples;
  Ref<Object> applePosition, squeezedApple, appleHalfAndSeeds, soilToPlace, marker;
  // The hole's cracked rim, which the heaped earth fills and covers.
  OptionalRef<Object> rim;
  Ref<Object> knifeCutRef1, knifeCutRef2, knifeStartRef, toolSqueezeRef1, toolSqueezeRef2;
  Sound popSFX, knifeCutSFX;
  FIELDS(Stage, floorTE, hammerDragger, shovelDragger, strawBerryDragger, knifeDragger, soilDragger,
         apples, applePosition, squeezedApple, appleHalfAndSeeds, soilToPlace, marker, knifeCutRef1,
         knifeCutRef2, knifeStartRef, toolSqueezeRef1, toolSqueezeRef2, popSFX, knifeCutSFX, rim)

  Ref<Object> collectedApple;
  bool applePlaced = false, appleCut = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {hammerDragger, shovelDragger, strawBerryDragger, knifeDragger, soilDragger})
      RefuseWhenDroppedInVain(*this, thing);

    for (const auto& thing : apples) RefuseWhenDroppedInVain(*this, thing);
    // One apple is enough: another brought to the pit wags on its way back, as does the knife
    // once the apple is cut.
    OnDraggedInto(floorTE, kApple, [this](auto apple) {
      if (!collectedApple) PlaceTheApple(apple);
    });
    OnDraggedInto(floorTE, kBluntTool, [this](auto tool) {
      if (applePlaced) StartRoutine(ToolHit(tool));
    });
    OnDraggedInto(floorTE, kStrawberry, [this] {
      if (!applePlaced) PlaceStrawberry();
    });
    OnDraggedInto(floorTE, kKnife, [this] {
      if (applePlaced && !appleCut) StartRoutine(CutApple());
    });
    OnDraggedInto(floorTE, kSoil, [this] { BurrySeeds(!appleCut); });
  }

  void PlaceTheApple(Ref<Object> apple) {
    Play(popSFX);
    apple->Get<Dragger>()->Deactivate();
    collectedApple = apple;
    apple->Get<Sprite>()->order = 9;
    Move(apple, applePosition, 0.2f).OnComplete([this] { applePlaced = true; });
  }

  Routine ToolHit(Ref<Object> tool) {
    Mistake(3, 1.5f);
    hammerDragger->Deactivate();
    shovelDragger->Deactivate();
    co_await MoveAndRotate(tool, toolSqueezeRef1, 0.3f);
    co_await Delay(0.1f);
    co_await MoveAndRotate(tool, toolSqueezeRef2, 0.1f);
    ReplaceWith(appleCut ? appleHalfAndSeeds : collectedApple, squeezedApple);
  }

  void PlaceStrawberry() {
    strawBerryDragger->Deactivate();
    DisableInputs();
    Move(strawBerryDragger, applePosition, 0.2f).OnComplete([this] { Mistake(2, 0.3f); });
  }

  Routine CutApple() {
    knifeDragger->Deactivate();
    co_await MoveAndRotate(knifeDragger, knifeCutRef1, 0.2f);
    Rotate(knifeDragger, knifeCutRef2, 0.1f);
    co_await Delay(0.3f);
    Play(knifeCutSFX);
    appleCut = true;
    ReplaceWith(collectedApple, appleHalfAndSeeds);
    co_await Delay(0.2f);
    MoveAndRotate(knifeDragger, knifeStartRef, 0.2f).OnComplete([this] {
      knifeDragger->Activate();
    });
  }

  void BurrySeeds(bool fail) {
    soilDragger->Deactivate();
    fail ? Mistake(1, 1.2f) : Complete(0.9f);
    Move(soilDragger, applePosition, 0.2f).OnComplete([this, fail] {
      Play(popSFX);
      ReplaceWith(soilDragger, soilToPlace);
      if (rim) rim->Hide();
      // A sign says what has been sown.
      if (!fail) DelayedCall(0.2f, [this] { GrowIn(marker, 0.3f); });
    });
  }
};

REGISTER_COMPONENT(Level7Stage2);

}  // namespace pondero
