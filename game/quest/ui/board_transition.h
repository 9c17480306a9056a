#pragma once

#include <optional>

#include "engine/async/cancellation.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect.h"
#include "game/quest/ui/board_view_state.h"

namespace pondero {

class ZibboQuestBoardLayout;
class ZibboQuestBoardParticipantView;

// The timing and the sizes of a transition, in the board's own units (the avatar pool's space).
struct ZibboQuestBoardTransitionAnimationSettings {
  float JumpHeight = 90, JumpDurationSeconds = 0.38f, FailSinkDurationSeconds = 0.35f,
        FadeDurationSeconds = 0.2f;
  float StepShakeDurationSeconds = 0.25f;
  Vec2 StepShakeStrength{10, 0};
  int StepShakeVibrato = 24;
  Vec2 StepFallOffset{0, -100};
  float StepFallRotationDegrees = 25, ParticipantStaggerSeconds = 0.025f,
        FailJumpHeightScale = 1.25f;
  float FailSinkDropOffset = 50, FailSinkHoldDelaySeconds = 0.1f;

  // Durations, heights and the stagger at least 0, the vibrato at least 1.
  ZibboQuestBoardTransitionAnimationSettings Clamped() const;
};

struct ZibboQuestRenderedParticipantView {
  ZibboQuestBoardParticipantState State;
  Ref<ZibboQuestBoardParticipantView> View;
  Ref<Rect> RectTransform;
};

namespace ZibboQuestBoardTransitionSequenceBuilder {
inline constexpr float FailJumpDistanceScaleMin = 0.75f, FailJumpDistanceScaleMax = 2.5f;
inline constexpr float ReferenceJumpDistanceEpsilon = 0.001f;
inline constexpr int ArcSamples = 16;

// One timeline for the whole transition, playing at once in real time: one kill stops it all.
TweenSequence Build(ZibboQuestBoardLayout& layout, const ZibboQuestBoardViewState& start,
                    const ZibboQuestBoardViewState& settled,
                    ZibboQuestBoardTransitionAnimationSettings settings, float speedMultiplier,
                    std::shared_ptr<List<Task<>>> failEffects, CancellationToken token);

Vec2 EvaluateArcPosition(Vec2 start, Vec2 target, float height, float progress);
float EstimateArcPathLength(Vec2 start, Vec2 target, float height, int samples);
float GetDistanceScaledDuration(float duration, float length, float reference, float minScale,
                                float maxScale);
// The same for one participant every time: from 0.75 up to 1.25.
float GetDeterministicVariationScale(const std::string& participantId, float min, float max);
uint32_t StringHash(const std::string& text);
}  // namespace ZibboQuestBoardTransitionSequenceBuilder

// Plays the latest transition on a board: the lever, the step that breaks, who climbs and who
// falls into the lava, and the settled picture after.
class ZibboQuestBoardTransitionAnimator {
 public:
  Task<> PlayAsync(Ref<ZibboQuestBoardLayout> layout, ZibboQuestSnapshotPtr snapshot,
                   std::optional<ZibboQuestBoardViewState> start,
                   std::optional<ZibboQuestBoardViewState> settled);
  void Stop();

 private:
  std::optional<TweenSequence> _sequence;
  Ref<ZibboQuestBoardLayout> _activeBoardLayout;
  std::optional<CancellationSource> _playbackCancellation;
};

}  // namespace pondero
