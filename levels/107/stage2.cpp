#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Dracula wakes only to his candles lit in the order they were lit the night before. The one that
// burned longest is the shortest now; a candle lit out of turn blows up in his face.
class Level107Stage2 : public Stage {
  static constexpr auto DRACULA_SLEEPS_ANIM_STATE = "DraculaSleeps",
                        DRACULA_WAKES_UP_ANIM_STATE = "DraculaWakesUp";

  Sound snoringSFX, explosionSFX, candleIgniteSFX, evilLaughSFX;
  Ref<Character> dracula;
  List<Ref<TriggerEmitter>> candleEmitters;
  Ref<Object> candleTip;
  List<Ref<Object>> candleCorrectOrder;
  Ref<Object> ash, explosion, draculaStandUpPoint;
  // A tap does not wake him: he only snores on.
  Ref<Toucher> _draculaToucher;
  FIELDS(Stage, snoringSFX, explosionSFX, candleIgniteSFX, evilLaughSFX, dracula, candleEmitters,
         candleTip, candleCorrectOrder, ash, explosion, draculaStandUpPoint, _draculaToucher)

  int currentCandleIndex = 0;
  bool _litThisDrag = false;

  void Prepare() override { dracula->PlayAnimation(DRACULA_SLEEPS_ANIM_STATE); }

  void Setup() override {
    Play(snoringSFX);
    // The taper lives in its holder and goes back there; it wags only when it lit nothing. Only the
    // taper in the hand lights a candle: sliding home it passes them by.
    const auto taper = candleTip->GetInParent<Dragger>();
    for (const auto& candle : candleEmitters)
      On(candle->onTriggerEnter2D, [this, candle, taper](Ref<Collider> other) {
        if (other->GetObject() == candleTip && taper->IsDragging()) OnCandleInteracted(candle);
      });
    On(taper->onDragStarted, [this] { _litThisDrag = false; });
    RefuseWhenDroppedInVain(*this, taper, [this] { return !_litThisDrag; });
    StirWhenPressed(*this, _draculaToucher, snoringSFX,
                    [this] { return PunchScale(_draculaToucher, 0.04f, 0.4f); });
  }

  void OnCandleInteracted(const Ref<TriggerEmitter>& candleEmitter) {
    candleEmitter->Deactivate();
    _litThisDrag = true;
    Play(candleIgniteSFX);
    const auto candle = candleEmitter->GetObject();
    candle->Child(0)->Show();
    if (candle != candleCorrectOrder[currentCandleIndex]) {
      Play(explosionSFX);
      explosion->Show();
      dracula->GetObject()->Hide();
      ash->Show();
      Fade(explosion->Get<Sprite>(), 0, 1).SetDelay(1);
      Mistake(0, 1.0f);
      return;
    }
    if (++currentCandleIndex < candleCorrectOrder.Count()) return;
    Play(evilLaughSFX);
    const float length = dracula->PlayAnimationAndGetLength(DRACULA_WAKES_UP_ANIM_STATE);
    Move(dracula, draculaStandUpPoint->Position(), length);
    Complete(length * 0.5f);
  }
};

REGISTER_COMPONENT(Level107Stage2);

}  // namespace pondero
