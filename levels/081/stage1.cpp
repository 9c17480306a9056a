/*
 * Sends every snap of a picture to one check against a fixed table of picture and place. A right
 * place plays a sound and raises the count, a wrong one is a mistake at once, and the fourth right
 * one completes the stage.
 */
#include "levels/kit/stage.h"

namespace pondero {

// Four pictures, four places: each picture belongs in one, and any other is a mistake.
class Level81Stage1 : public Stage {
  Ref<Snapper> cockerel, sun, clock, moon;
  Ref<TriggerEmitter> box1, box2, box3, box4;
  Sound placeSFX;
  FIELDS(Stage, cockerel, sun, clock, moon, box1, box2, box3, box4, placeSFX)

  int correctSnaps = 0;

  void Prepare() override {}

  void Setup() override {
    for (const auto& snapper : {cockerel, sun, clock, moon}) {
      // The picture is captured by value, since the handler outlives the loop and the event itself
      // passes only the place.
      On(snapper->onSnapped,
         [this, snapper](Ref<TriggerEmitter> trigger) { OnSnapped(snapper, trigger); });
    }
  }

  bool IsCorrectSnap(const Ref<Snapper>& snapper, const Ref<TriggerEmitter>& trigger) const {
    return (snapper == cockerel && trigger == box1) || (snapper == sun && trigger == box2) ||
           (snapper == clock && trigger == box3) || (snapper == moon && trigger == box4);
  }

  void OnSnapped(Ref<Snapper> snapper, Ref<TriggerEmitter> trigger) {
    if (!IsCorrectSnap(snapper, trigger)) {
      Mistake(0, 0);
      return;
    }
    Play(placeSFX);
    // Nothing lowers the count, so it equals the pictures in place as long as each reports its
    // right place once.
    if (++correctSnaps == 4) Complete(0);
  }
};

REGISTER_COMPONENT(Level81Stage1);

}  // namespace pondero
