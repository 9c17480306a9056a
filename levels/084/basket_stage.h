#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// What the three stages share: a basket with five places, into which apples settle one a place.
class Level84BasketStage : public Stage {
 protected:
  static constexpr int kSlotCount = 5;

  Ref<TriggerEmitter> basketTrigger;
  List<Ref<Object>> basketSlots;
  Sound applePlaceSFX;
  FIELDS(Stage, basketTrigger, basketSlots, applePlaceSFX)

  std::array<bool, kSlotCount> _slotOccupied{};
  std::array<Ref<Dragger>, kSlotCount> _slotToApple{};
  int _applesPlacedCount = 0;
  bool _basketJudged = false;

  void ClearSlots();
  // The free place nearest to a point, the first of equals; -1 when all are taken.
  int FindNearestFreeSlot(Vec3 position) const;
  bool IsInSlot(const Ref<Dragger>& apple) const;
  // Whether the apple was let go over the basket: in its area by the last contacts, or, if the
  // last move came too late for them, by where it lies now.
  bool IsOverBasket(const Ref<Dragger>& apple, const std::vector<Ref<Dragger>>& inBasket) const;
  int OccupiedSlotCount() const;
  // Asked as each apple settles: yes once, when every place is taken. Two apples let go close
  // together both settle after the basket is full, and it is judged only once.
  bool JudgeFullBasketOnce();
  // Takes the place for the apple, which stops being draggable, and sends it there. Returns the
  // turn into the place's angle, whose end is when the apple has settled.
  Tween PlaceInSlot(const Ref<Dragger>& apple, int slot, int sortingOrder);
  // Where an apple that did not go in slides back to.
  Tween SlideBack(const Ref<Dragger>& apple, Vec3 position);
};

// The first two stages: apples lying about, some with a worm inside (each such apple's first
// child), which shows when the basket is full.
class Level84LooseApplesStage : public Level84BasketStage {
 protected:
  static constexpr int kMaxApples = 7;

  List<Ref<Dragger>> apples;
  List<bool> applesHaveWorms;
  Sound wormAppearSFX;
  FIELDS(Level84BasketStage, apples, applesHaveWorms, wormAppearSFX)

  std::array<Vec3, kMaxApples> _appleInitialPositions{};
  std::vector<Ref<Dragger>> _applesInBasket;

  bool HasWorm(size_t i) const;
  int IndexOf(const Ref<Dragger>& apple) const;
  // Remembers where each apple lies, lets it stay where it is dropped, and hides its worm.
  void PrepareApples();
  // Keeps _applesInBasket up to date for the apples that `accepts` takes.
  void FollowBasket(std::function<bool(const Ref<Dragger>&)> accepts);
  // Shows every worm, in the basket or not, with one sound.
  void ShowWorms();
  bool IsWormy(const Ref<Dragger>& apple) const;
};

}  // namespace pondero
