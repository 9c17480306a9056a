#pragma once

#include "levels/kit/stage.h"

// A tap that the stage answers with a pop of the tapped thing, and the stage of things to tap, one
// of them, tagged, the answer.
namespace pondero {

// Up to 1.2 times the size the thing has, down to 0.9 and back, half a second in all; `then` runs
// at its end and carries the stage's report. The stage owns it, so a restart ends it unreported.
Tween TapPulse(Stage& stage, const Ref<Object>& thing, std::function<void()> then = {});

struct TapTheTagged {
  std::string_view tag = Tags::CUSTOM_TAG_1;
  // The answer counts only while this holds; tapped before, it is a mistake too.
  std::function<bool()> ready;
  // A tap decides the stage: nothing more is taken while the pop plays. Otherwise a second tap
  // pops too, and the first report wins.
  bool blockInputs = false;
  // What the tapped thing does at once, before its pop: a bark, a squeak.
  std::function<void(const Ref<Toucher>&)> onTap;
};

// Each tap spends its toucher and pops the thing; at the pop's end the tagged one completes the
// stage, any other is mistake 0.
void ListenTapTheTagged(Stage& stage, const List<Ref<Toucher>>& touchers, TapTheTagged how);

}  // namespace pondero
