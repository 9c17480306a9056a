/*
 * Sets up one card and flips it by mirroring its x scale.
 */
#include "levels/100/cards.h"

namespace pondero {

void Cards::PrepareTheCard(Ref<Object> _card, std::function<void()> _completeAction,
                           Sound _flipSFX) {
  card = std::move(_card);
  flipSFX = std::move(_flipSFX);
  // Other cards leave here with CompleteAction empty and no click handler.
  if (card->Name() != "Card_8") return;
  CompleteAction = std::move(_completeAction);
  const auto toucher = card->Get<Toucher>();
  On(toucher->onClick, [this, toucher] {
    toucher->Deactivate();
    if (CompleteAction) CompleteAction();
  });
}

void Cards::TurnTheCard() {
  Audio::Play(flipSFX);
  // The card counts as turned, and its face shows, only when the tween has ended.
  ScaleX(card, -card->Scale().x, 0.1f).OnComplete([this] {
    _isTurned = true;
    card->Child(0)->Show();
    if (card->Name() == "Card_8") card->Get<Toucher>()->Activate();
  });
}

REGISTER_COMPONENT(Cards);

}  // namespace pondero
