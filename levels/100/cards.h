#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// One card of the row on the table, face down until the fan's wind turns it. Only the card named
// "Card_8" answers a tap, and only once it lies face up.
class Cards : public Actor {
 public:
  Ref<Object> card;
  std::function<void()> CompleteAction;
  Sound flipSFX;

  void PrepareTheCard(Ref<Object> _card, std::function<void()> _completeAction, Sound _flipSFX);
  void TurnTheCard();
  bool IsTurned() const { return _isTurned; }

 private:
  bool _isTurned = false;
};

}  // namespace pondero
