#include "levels/kit/tap_pulse.h"

namespace pondero {

// Stage 1: the hot dog is the dog that feels the heat; every other animal is wrong.
class Level100Stage1 : public Stage {
  List<Ref<Toucher>> animalTouchers;
  Sound stageStartSFX, dogBarkSFX;
  FIELDS(Stage, animalTouchers, stageStartSFX, dogBarkSFX)

  void Setup() override {
    Play(stageStartSFX);
    ListenTapTheTagged(*this, animalTouchers, {.onTap = [this](const Ref<Toucher>& animalToucher) {
      if (animalToucher->HasTag(Tags::CUSTOM_TAG_1)) Play(dogBarkSFX);
    }});
  }
};

REGISTER_COMPONENT(Level100Stage1);

}  // namespace pondero
