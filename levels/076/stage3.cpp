/*
 * Takes each numbered tile as it enters a box, not when it is let go, and judges the sum once the
 * last box fills. Place locks the box and tile together and adds to two running totals, which
 * never go down, so a placement is final.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Fill every box with a tile; the numbers must add up to 12.
class Level76Stage3 : public Stage {
  struct NumberDraggerFeature {
    Ref<Dragger> numberDragger;
    int number = 0;
    RECORD_FIELDS(numberDragger, number)
  };

  List<Ref<TriggerEmitter>> emptyPlaceTEs;
  List<NumberDraggerFeature> numberDraggerFeatures;
  Sound letterPlaceSFX;
  FIELDS(Stage, emptyPlaceTEs, numberDraggerFeatures, letterPlaceSFX)

  int placedNumberCount = 0, placedNumberAmount = 0;

  void Prepare() override {}

  void Setup() override {
    for (size_t i = 0; i < emptyPlaceTEs.size(); ++i)
      On(emptyPlaceTEs[i]->onTriggerEnter2D, [this, i](Ref<Collider> other) { Place(i, other); });
    // A tile let go on a full box, or anywhere else, wags on its way home.
    for (const auto& tile : numberDraggerFeatures)
      RefuseWhenDroppedInVain(*this, tile.numberDragger);
  }

  void Place(size_t slot, Ref<Collider> other) {
    const auto dragger = other->GetObject()->Get<Dragger>();
    // The null check keeps a collider without a Dragger from matching an entry whose numberDragger
    // is unset.
    const auto tile = std::ranges::find_if(numberDraggerFeatures, [&](const auto& feature) {
      return dragger && feature.numberDragger == dragger;
    });
    if (tile == numberDraggerFeatures.end()) return;
    Play(letterPlaceSFX);
    emptyPlaceTEs[slot]->Deactivate();
    dragger->Deactivate();
    dragger->GetObject()->SetParent(emptyPlaceTEs[slot]->GetObject());
    // The box is already the parent, so zero here is the box's own origin.
    LocalMove(dragger, Vec3(), 0.4f);
    ++placedNumberCount;
    placedNumberAmount += tile->number;
    // With three boxes, tiles 3, 4 and 5 reach count 3 and sum 12, which completes; 3, 4 and 6
    // make 13, a mistake. The wait outlasts the 0.4 second glide.
    if (placedNumberCount == static_cast<int>(emptyPlaceTEs.size()))
      WaitAndDo(0.5f, [this] {
        if (placedNumberAmount == 12) {
          Complete(0.5f);
        } else {
          Mistake(1, 0.5f);
        }
      });
  }
};

REGISTER_COMPONENT(Level76Stage3);

}  // namespace pondero
