#include "levels/100/cards.h"
#include "levels/kit/gags.h"
#include "levels/kit/tap_pulse.h"

namespace pondero {

// Stage 3: the joker is one of the cards lying face down. The fan's wind turns them all over.
class Level100Stage3 : public Stage {
  Ref<Toucher> fanToucher;
  Ref<Object> fanRef1, fanRef2;
  List<Ref<Object>> cardList;
  Ref<Object> successCard;
  Sound fanOnSFX, cardFlipSFX, cardSelectSFX;
  FIELDS(Stage, fanToucher, fanRef1, fanRef2, cardList, successCard, fanOnSFX, cardFlipSFX,
         cardSelectSFX)

  void Prepare() override {
    for (const auto& card : cardList)
      card->Add<Cards>()->PrepareTheCard(card, [this] { CompleteAction(); }, cardFlipSFX);
  }

  void Setup() override {
    On(fanToucher->onClick, [this] {
      TurnOnTheFan();
      StartRoutine(TurnTheCards());
    });
    // A card that is not the answer, or not yet face up, is only nudged. Its last toucher is the
    // one that is always on.
    for (const auto& card : cardList) {
      const auto cards = card->Get<Cards>();
      On(card->GetAll<Toucher>().back()->onClick, [card, cards] {
        if (card->Name() != "Card_8" || !cards->IsTurned()) Refuse(card);
      });
    }
  }

  void TurnOnTheFan() {
    Play(fanOnSFX);
    const auto wind = fanToucher->GetObject()->Child(0);
    wind->Show();
    fanToucher->Deactivate();
    Sequence()
        .Append(LocalMove(wind, fanRef1->LocalPosition(), 0.6f))
        .Append(LocalMove(wind, fanRef2->LocalPosition(), 0.6f))
        .SetLoops(kForever, LoopType::Restart);
  }

  Routine TurnTheCards() {
    co_await Delay(0.8f);
    for (const auto& card : cardList) card->Get<Cards>()->TurnTheCard();
  }

  void CompleteAction() {
    Play(cardSelectSFX);
    TapPulse(*this, successCard, [this] { Complete(0.5f); });
  }
};

REGISTER_COMPONENT(Level100Stage3);

}  // namespace pondero
