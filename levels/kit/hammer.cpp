/*
 * Tells whether a hammer is in play, and builds the smash as one sequence on a shared clock: the
 * swing runs from its start, while the blow and the flights are set at kBlowAt.
 */
#include "levels/kit/hammer.h"

namespace pondero {
namespace {

constexpr float kSwingSeconds = 0.5f, kHeadDownAngle = -50;
constexpr int kBlows = 3;

}  // namespace

bool IsSwung(const Stage& stage, const Ref<Dragger>& hammer) {
  return stage.IsPlaying() && hammer->IsDragging();
}

TweenSequence SmashWithHammer(Stage& stage, const Ref<Dragger>& hammer, const HammerSmash& smash) {
  hammer->CancelDrag(false);
  // Down, up and down again: the head swings back and forth for the length of three blows.
  auto sequence = stage.Sequence()
                      .Append(stage.Move(hammer, smash.strikeAt, kSwingSeconds))
                      .Join(stage.Rotate(hammer, Vec3{0, 0, kHeadDownAngle}, kSwingSeconds)
                                .SetEase(smash.swing)
                                .SetLoops(kBlows, LoopType::Yoyo));
  // Three legs of 0.5 seconds end at 0.5, 1 and 1.5, so the blow, at 1.025, comes just as the last
  // stroke starts down.
  if (smash.onBlow) sequence = sequence.CallAt(HammerSmash::kBlowAt, smash.onBlow);
  if (!smash.pieces) return sequence;
  for (int i = 0; i < smash.pieces->ChildCount(); ++i) {
    const auto piece = smash.pieces->Child(i);
    const auto place = smash.places->Child(i);
    // Measured as the sequence is built, before `onBlow` has run. By the default a way of 2 takes
    // 2 seconds, so that piece lands at 3.025 and the sequence lasts until then.
    const float seconds =
        smash.pieceSeconds(i, Distance(piece->Position().XY(), place->Position().XY()));
    sequence = sequence.Insert(HammerSmash::kBlowAt,
                               stage.Move(piece, place->Position(), seconds).SetEase(smash.flight));
    if (smash.piecesTurn)
      sequence = sequence.Insert(HammerSmash::kBlowAt,
                                 stage.Rotate(piece, place, seconds).SetEase(smash.flight));
  }
  return sequence;
}

}  // namespace pondero
