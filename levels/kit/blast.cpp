/*
 * Builds the burst as one sequence of appended steps, so each callback falls between two tweens:
 * `atPeak` at 0.1 seconds, `atSettled` at 0.35, and the fade ends at 1.35.
 */
#include "levels/kit/blast.h"

namespace pondero {

TweenSequence BlowUp(Stage& stage, const Blast& blast) {
  blast.flash->SetEnabled(true);
  blast.flash->Show();
  if (blast.startScale) blast.holder->SetScale(*blast.startScale);
  auto sequence =
      stage.Sequence().Append(stage.ScaleTo(blast.holder, Blast::kPeakScale, Blast::kSwellSeconds));
  if (blast.atPeak) sequence = sequence.Call(blast.atPeak);
  sequence = sequence.Append(stage.ScaleTo(blast.holder, 1, Blast::kSettleSeconds));
  if (blast.atSettled) sequence = sequence.Call(blast.atSettled);
  return sequence.Append(stage.Fade(blast.flash, 0, Blast::kFadeSeconds));
}

}  // namespace pondero
