#include "levels/kit/gags.h"
#include "levels/kit/tap_pulse.h"

namespace pondero {

// Stage 4: real sunflowers turn after the sun. The sun dragged across the sky turns all of them
// but the plastic one, which can then be tapped.
class Level100Stage4 : public Stage {
  Ref<Dragger> sunDragger;
  Ref<TriggerEmitter> sunTargetTE;
  Ref<Object> sunTargetRef;
  List<Ref<Object>> flowersToFlip;
  Ref<Object> flowerNotFlipping;
  Sound flowerFlipSFX, flowerSelectSFX;
  FIELDS(Stage, sunDragger, sunTargetTE, sunTargetRef, flowersToFlip, flowerNotFlipping,
         flowerFlipSFX, flowerSelectSFX)

  void Setup() override {
    On(sunTargetTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      sunDragger->Deactivate();
      Move(sunDragger, sunTargetRef, 0.6f);
      StartRoutine(FlipFlowers());
    });
    const auto answer = flowerNotFlipping->Get<Toucher>();
    On(answer->onClick, [this] { TouchProcess(flowerNotFlipping); });
    // Before it is found, each flower only wags at a tap; the plastic one's last toucher is the one
    // that is always on.
    for (const auto& flower : flowersToFlip)
      On(flower->Get<Toucher>()->onClick, [flower] { Refuse(flower); });
    On(flowerNotFlipping->GetAll<Toucher>().back()->onClick, [this, answer] {
      if (!answer->IsActive() && !_found) Refuse(flowerNotFlipping);
    });
    RefuseWhenDroppedInVain(*this, sunDragger);
  }

  Routine FlipFlowers() {
    co_await Delay(0.4f);
    for (const auto& flower : flowersToFlip) {
      Play(flowerFlipSFX);
      ScaleX(flower, -flower->Scale().x, 0.05f);
    }
    flowerNotFlipping->Get<Toucher>()->Activate();
  }

  void TouchProcess(const Ref<Object>& flower) {
    _found = true;
    flower->Get<Toucher>()->Deactivate();
    Play(flowerSelectSFX);
    TapPulse(*this, flower, [this] { Complete(0.5f); });
  }

  bool _found = false;
};

REGISTER_COMPONENT(Level100Stage4);

}  // namespace pondero
