/*
 * Settles each dropped item in the slot under it, then counts it if the tags match or reports a
 * mistake if they don't.
 */
#include "levels/kit/gags.h"

namespace pondero {

// Every animal to its own home. A home takes whoever is dropped in it, right or wrong.
class Level62Stage2 : public Stage {
  static constexpr int SLOTS_COUNT = 6;

  List<Ref<Collider>> _slots;
  List<Ref<Dragger>> _items;
  Sound placeItemSFX;
  FIELDS(Stage, _slots, _items, placeItemSFX)

  int _correctCount = 0;

  void Setup() override {
    for (const auto& item : _items) {
      On(item->onDragEnded, [this, item] { Release(item); });
      RefuseWhenDroppedInVain(*this, item);
    }
  }

  void Release(const Ref<Dragger>& item) {
    const Vec2 at = item->Position().XY();
    // The item's own position decides, not its outline; where slots overlap, the first in the list
    // takes it.
    const auto slot =
        std::ranges::find_if(_slots, [at](auto slot) { return slot->Bounds().Contains(at); });
    if (slot == _slots.end()) return;
    const auto home = (*slot)->Get<TriggerEmitter>();
    if (!home) return;
    item->Deactivate();
    item->CancelResetPositionAnimation(false);
    home->Deactivate();
    item->SetParent(home->GetObject());
    item->SetLocalPosition({});
    // Compared after the item has been moved in, so a wrong guest is seen in the home it was
    // given.
    if (item->Tag() != home->Tag()) {
      Mistake(0);
      return;
    }
    Play(placeItemSFX);
    // Only matching items count, so the sixth match completes the stage.
    if (++_correctCount == SLOTS_COUNT) Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level62Stage2);

}  // namespace pondero
