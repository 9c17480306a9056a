#pragma once

#include <functional>
#include <optional>

#include "levels/kit/stage.h"

// A thing that blows up: its flash bursts out past its full size, settles, and fades away.
namespace pondero {

struct Blast {
  static constexpr float kStartScale = 0.3f, kPeakScale = 1.1f;
  static constexpr float kSwellSeconds = 0.1f, kSettleSeconds = 0.25f, kFadeSeconds = 1;
  static constexpr float kSeconds = kSwellSeconds + kSettleSeconds + kFadeSeconds;

  // The flash, and the object that scales it (often its parent, so the flash keeps its own size).
  Ref<Renderer> flash;
  Ref<Object> holder;
  // Runs at the peak, when the flash hides the most: the place to swap the thing for its wreck.
  std::function<void()> atPeak;
  // Runs once it has settled at its size, as the fade begins.
  std::function<void()> atSettled;
  // Where the burst begins; none swells the holder from the scale it has, as a flash that is
  // already as large as the thing does.
  std::optional<float> startScale = kStartScale;
};

// Shows the flash, puts its holder at its start scale at once, swells it to kPeakScale, runs
// `atPeak`, settles it to 1, runs `atSettled` and fades the flash out. The stage owns the sequence,
// so a restart ends it; a stage reports at its end, Blast::kSeconds later.
TweenSequence BlowUp(Stage& stage, const Blast& blast);

}  // namespace pondero
