#pragma once

#include "levels/kit/tap_pulse.h"

namespace pondero {

// Several things to tap, one of them the answer: the first tap pops the thing and decides the
// stage. The stages built on it differ only in what their scenes put in `itemTouchers`.
class Level105TapStage : public Stage {
 protected:
  List<Ref<Toucher>> itemTouchers;
  FIELDS(Stage, itemTouchers)

  void Prepare() override {}
  void Setup() override { ListenTapTheTagged(*this, itemTouchers, {.blockInputs = true}); }
};

}  // namespace pondero
