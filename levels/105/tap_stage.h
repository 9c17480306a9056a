#pragma once

#include "levels/kit/tap_pulse.h"

namespace pondero {

// Several things to tap, one of them the answer: the first tap pops the thing and decides the
// stage. The stages built on it differ in what their scenes put in `itemTouchers`, and in what the
// answer does as it is tapped: by default, what it holds named `answered` shows (a flame relit, a
// bell's ring), and what the answer does away with hides (the smoke of a candle that is relit).
class Level105TapStage : public Stage {
 protected:
  List<Ref<Toucher>> itemTouchers;
  List<Ref<Object>> goneWhenAnswered;
  FIELDS(Stage, itemTouchers, goneWhenAnswered)

  void Prepare() override {}
  void Setup() override {
    ListenTapTheTagged(*this, itemTouchers,
                       {.blockInputs = true, .onTap = [this](const Ref<Toucher>& toucher) {
                          if (toucher->GetObject()->HasTag(Tags::CUSTOM_TAG_1))
                            Answered(toucher->GetObject());
                        }});
  }

  virtual void Answered(const Ref<Object>& answer) {
    if (const auto shown = answer->Find("answered")) shown->Show();
    for (const auto& gone : goneWhenAnswered) gone->Hide();
  }
};

}  // namespace pondero
