/*
 * Builds and plays the animation that takes the board from the state before a transition to the
 * settled one. PlayAsync draws the start state, waits for the lever, then has Build put the
 * breaking step, the climbers and the fallers on one timeline. Build measures from the rects as
 * they stand, so the start state must already be drawn. While the timeline runs it adds fail
 * effects to a shared list, which PlayAsync awaits only after the timeline has finished. Stop ends
 * a play early, and clearing the active layout is how a suspended PlayAsync learns of it.
 */
#include "game/quest/ui/board_transition.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/tween/ease.h"
#include "game/quest/model/utf16.h"
#include "game/quest/ui/board_layout.h"

namespace pondero {
namespace {

namespace Builder = ZibboQuestBoardTransitionSequenceBuilder;
using Role = ZibboQuestBoardParticipantRole;
constexpr double kPi = std::numbers::pi;

// Slow at both ends: a quarter of the time gives about 0.15 of the way, half gives 0.5.
float InOutSine(float t) { return static_cast<float>((1 - std::cos(kPi * t)) / 2); }
// Slow at the start and fastest at the end, like something pulled down: half the time gives about
// 0.29 of the way.
float InSine(float t) { return static_cast<float>(1 - std::cos(kPi * t / 2)); }

// A progress from 0 to 1 over `duration` that places the rect at every step, eased by `ease`.
Tween ProgressTween(ZibboQuestBoardLayout& layout, float duration, std::function<float(float)> ease,
                    std::function<void(float)> place) {
  // The tween itself stays linear because `ease` is applied inside the callback; an ease on the
  // tween as well would bend the progress twice. Both functions are captured by value, since the
  // tween runs after this call has returned.
  return layout.TweenValue(0, 1, duration, [ease, place](float p) { place(ease(p)); })
      .SetEase(Ease::Linear)
      .SetUnscaled();
}

// Moves the rect from where it stands when the timeline is built, not when the move begins. It
// must therefore already be at its starting place, and no earlier tween on the timeline may shift
// it.
void InsertArcMove(ZibboQuestBoardLayout& layout, TweenSequence& timeline, Ref<Rect> rect,
                   Vec2 target, float height, float duration, float delay) {
  if (duration <= 0) {
    // With no duration there is no progress to run, so the rect is put on its target once, still
    // after its delay and so still in its turn.
    timeline.CallAt(delay, [rect, target] {
      if (rect) rect->SetAnchoredPosition(target);
    });
    return;
  }
  const Vec2 start = rect->AnchoredPosition();
  timeline.Insert(
      delay, ProgressTween(layout, duration, InOutSine, [rect, start, target, height](float p) {
        if (rect) rect->SetAnchoredPosition(Builder::EvaluateArcPosition(start, target, height, p));
      }));
}

// The starting point is passed in because at build time the rect has not yet jumped to the sink;
// reading its position here would give the place it jumps from. Only y changes, and x stays at
// `from.x`.
void InsertVerticalSink(ZibboQuestBoardLayout& layout, TweenSequence& timeline, Ref<Rect> rect,
                        Vec2 from, Vec2 to, float hold, float duration, float after) {
  // The hold is counted from the landing: landing at 0.5 s with a hold of 0.1 s starts the sink at
  // 0.6 s.
  const float start = after + std::max(0.0f, hold);
  if (duration <= 0) {
    timeline.CallAt(start, [rect, to] {
      if (rect) rect->SetAnchoredPosition(to);
    });
    return;
  }
  timeline.Insert(start, ProgressTween(layout, duration, InSine, [rect, from, to](float p) {
                    if (rect) rect->SetAnchoredPosition(Vec2(from.x, from.y + (to.y - from.y) * p));
                  }));
}

// Runs from a timeline callback, so the effect starts at that moment and its task is left in the
// shared list for PlayAsync to await. A participant without the effect is logged and adds no task,
// and the rest of the transition goes on.
void QueueFailVfx(const ZibboQuestRenderedParticipantView& entry,
                  std::shared_ptr<List<Task<>>> effects, CancellationToken token) {
  const Ref<ZibboQuestBoardParticipantFailVfx> vfx = entry.View ? entry.View->FailVfx() : nullptr;
  if (!vfx) {
    Log::Error("ZibboQuestBoardParticipantFailVfx is missing on participant '{}'.",
               entry.View ? entry.View->Name() : "");
    return;
  }
  effects->push_back(vfx->PlayAfterVoidSinkAsync(token));
}

void InsertStepAnimation(ZibboQuestBoardLayout& layout, TweenSequence& timeline,
                         const ZibboQuestBoardViewState& start,
                         const ZibboQuestBoardTransitionAnimationSettings& s) {
  if (!start.DestroyedStep) return;
  const Ref<ZibboQuestStepView> step = layout.TryGetStepView(*start.DestroyedStep);
  if (!step) return;
  const Ref<Rect> rect = step->RectTransform();
  // Both the shake and the fall are placed relative to this one resting point, read before either
  // has moved the step.
  const Vec2 rest = rect->AnchoredPosition();
  const float shake = s.StepShakeDurationSeconds, fade = s.FadeDurationSeconds;
  // The strength is tested by its squared length, so a vector shorter than about 0.00001 counts as
  // none. The fade and fall below still wait for the shake's time in that case.
  if (shake > 0 && Dot(s.StepShakeStrength, s.StepShakeStrength) >= 1e-10f) {
    const Vec2 strength = s.StepShakeStrength;
    const int vibrato = s.StepShakeVibrato;
    timeline.Insert(
        0, ProgressTween(
               layout, shake, [](float p) { return p; },
               [rect, rest, strength, vibrato, shake](float p) {
                 // Jolts that fade to nothing by the end, a little askew each time.
                 const double phase = 2 * kPi * vibrato * shake * p;
                 const float fading = 1 - p;
                 if (rect)
                   rect->SetAnchoredPosition(
                       rest + Vec2(strength.x * static_cast<float>(std::sin(phase)),
                                   strength.y * static_cast<float>(std::cos(phase * 1.3))) *
                                  fading);
               }));
  }
  // Fade, fall and turn all begin when the shake ends. By then the jolts have faded to zero and
  // the step is back at rest, so the fall starts without a jump and two tweens never pull at the
  // position together.
  timeline.Insert(shake, layout.Fade(step->CanvasGroup(), 0, fade).SetUnscaled());
  if (fade > 0 && Dot(s.StepFallOffset, s.StepFallOffset) >= 1e-10f)
    timeline.Insert(shake, layout.AnchoredMove(rect, rest + s.StepFallOffset, fade)
                               .SetEase(Ease::InQuad)
                               .SetUnscaled());
  if (s.StepFallRotationDegrees > 0 && fade > 0) {
    // Neighbouring steps fall to opposite sides.
    const float z =
        step->StepIndex % 2 == 1 ? s.StepFallRotationDegrees : -s.StepFallRotationDegrees;
    timeline.Insert(
        shake, layout.LocalRotate(step->GetObject(), z, fade).SetEase(Ease::InQuad).SetUnscaled());
  }
}

// Sorts the drawn participants into climbers and fallers, works out a common jump distance, and
// gives each one a delayed move. Someone who neither advanced nor has an eliminated role gets no
// tween and stays in place.
void InsertParticipantAnimations(ZibboQuestBoardLayout& layout, TweenSequence& timeline,
                                 const ZibboQuestBoardViewState& settled,
                                 const ZibboQuestBoardTransitionAnimationSettings& s,
                                 std::shared_ptr<List<Task<>>> effects, CancellationToken token) {
  // Targets by participant id, taken from the settled state, because the entries on the board
  // still carry the start state.
  std::map<std::string, Vec2> finals;
  for (const ZibboQuestBoardParticipantState& state : settled.Participants)
    finals[state.Participant.ParticipantId()] = layout.GetParticipantPosition(state);
  List<ZibboQuestRenderedParticipantView> wins, fails;
  for (const ZibboQuestRenderedParticipantView& entry : layout.RenderedParticipants()) {
    // The role is tested before the advanced flag. Opponents who go down with the player at the
    // end of a failed run may still carry that flag, and would otherwise be sent climbing.
    if (entry.State.Role == Role::EliminatedRepresentative ||
        entry.State.Role == Role::LocalPlayerEliminated)
      fails.push_back(entry);
    else if (entry.State.Participant.AdvancedInLatestTransition)
      wins.push_back(entry);
  }
  // The reference distance: the mean win arc, or else the mean fail arc.
  float winTotal = 0;
  int winCount = 0;
  for (const auto& entry : wins)
    if (const auto found = finals.find(entry.State.Participant.ParticipantId());
        found != finals.end()) {
      // A climber who is not in the settled state has no target, so it is left out of the mean
      // here and is not moved below.
      winTotal += Builder::EstimateArcPathLength(entry.RectTransform->AnchoredPosition(),
                                                 found->second, s.JumpHeight, Builder::ArcSamples);
      winCount++;
    }
  float reference = winCount ? winTotal / winCount : 0;
  // Returns the length of the fall's arc and gives its height through `height`. The variation
  // depends on the id alone, so measuring here for the mean and again for the move gives the same
  // arc. With the defaults the height lies between 90 * 1.25 * 0.75 = 84.375 and 140.625.
  const auto failArc = [&](const ZibboQuestRenderedParticipantView& entry, float& height) {
    height = s.JumpHeight * s.FailJumpHeightScale *
             Builder::GetDeterministicVariationScale(entry.State.Participant.ParticipantId(), 0.75f,
                                                     1.25f);
    return Builder::EstimateArcPathLength(entry.RectTransform->AnchoredPosition(),
                                          layout.GetFailSinkPosition(entry.State), height,
                                          Builder::ArcSamples);
  };
  // Without climbers, or when they have nowhere to go, the falls are compared with their own mean.
  // If that is zero too, GetDistanceScaledDuration keeps the plain duration.
  if (reference <= Builder::ReferenceJumpDistanceEpsilon) {
    float total = 0, height = 0;
    for (const auto& entry : fails) total += failArc(entry, height);
    reference = fails.empty() ? 0 : total / fails.Count();
  }
  // Win 0, fail 0, win 1, fail 1...: those who climb and those who fall go together.
  int k = 0;
  for (int i = 0; i < std::max(wins.Count(), fails.Count()); ++i) {
    if (i < wins.Count()) {
      const auto& entry = wins[i];
      // The slot is used up even when the climber turns out to have no target, so later delays do
      // not depend on that.
      const float delay = s.ParticipantStaggerSeconds * k++;
      if (const auto found = finals.find(entry.State.Participant.ParticipantId());
          found != finals.end())
        InsertArcMove(layout, timeline, entry.RectTransform, found->second, s.JumpHeight,
                      s.JumpDurationSeconds, delay);
    }
    if (i < fails.Count()) {
      const auto& entry = fails[i];
      const float delay = s.ParticipantStaggerSeconds * k++;
      float height = 0;
      const float length = failArc(entry, height);
      const Vec2 sink = layout.GetFailSinkPosition(entry.State);
      // A longer fall takes longer, so speeds look alike: twice the reference distance turns 0.38
      // s into 0.76 s, while half of it is held at 0.75 and gives 0.285 s.
      const float duration = Builder::GetDistanceScaledDuration(
          s.JumpDurationSeconds, length, reference, Builder::FailJumpDistanceScaleMin,
          Builder::FailJumpDistanceScaleMax);
      const float landing = delay + duration;
      InsertArcMove(layout, timeline, entry.RectTransform, sink, height, duration, delay);
      InsertVerticalSink(layout, timeline, entry.RectTransform, sink,
                         sink - Vec2(0, s.FailSinkDropOffset), s.FailSinkHoldDelaySeconds,
                         s.FailSinkDurationSeconds, landing);
      // The fraction is taken of hold and sink together, counted from the landing. With the
      // defaults that span is 0.45 s.
      const float effectAt =
          landing + (s.FailSinkHoldDelaySeconds + s.FailSinkDurationSeconds) *
                        ZibboQuestBoardParticipantFailVfx::LAVA_START_SINK_PROGRESS;
      timeline.CallAt(effectAt, [entry, effects, token] { QueueFailVfx(entry, effects, token); });
    }
  }
}

}  // namespace

// Works on a copy. The offsets and the shake strength are left alone because their sign gives a
// direction.
ZibboQuestBoardTransitionAnimationSettings ZibboQuestBoardTransitionAnimationSettings::Clamped()
    const {
  ZibboQuestBoardTransitionAnimationSettings s = *this;
  for (float* value :
       {&s.JumpHeight, &s.JumpDurationSeconds, &s.FailSinkDurationSeconds, &s.FadeDurationSeconds,
        &s.StepShakeDurationSeconds, &s.StepFallRotationDegrees, &s.ParticipantStaggerSeconds,
        &s.FailJumpHeightScale, &s.FailSinkHoldDelaySeconds})
    *value = std::max(0.0f, *value);
  s.StepShakeVibrato = std::max(1, s.StepShakeVibrato);
  return s;
}

namespace ZibboQuestBoardTransitionSequenceBuilder {

Vec2 EvaluateArcPosition(Vec2 start, Vec2 target, float height, float progress) {
  // A straight line plus a parabola that is zero at both ends and reaches `height` halfway: for a
  // height of 90, a quarter of the way adds 4 * 90 * 0.25 * 0.75 = 67.5.
  return start + (target - start) * progress + Vec2(0, 4 * height * progress * (1 - progress));
}

// Adds up straight pieces between points on the arc, so the result comes out slightly short of the
// true curve, and closer with more samples. A height of zero or less is measured as the straight
// line.
float EstimateArcPathLength(Vec2 start, Vec2 target, float height, int samples) {
  if (height <= 0) return Distance(start, target);
  const int n = std::max(1, samples);
  float length = 0;
  Vec2 previous = start;
  for (int i = 1; i <= n; ++i) {
    const Vec2 next = EvaluateArcPosition(start, target, height, static_cast<float>(i) / n);
    length += Distance(previous, next);
    previous = next;
  }
  return length;
}

float GetDistanceScaledDuration(float duration, float length, float reference, float minScale,
                                float maxScale) {
  if (duration <= 0) return 0;
  // Guards the division: a reference near zero says nothing about relative distance, so the
  // duration stays as it is.
  if (reference <= ReferenceJumpDistanceEpsilon) return duration;
  return duration * std::clamp(length / reference, minScale, maxScale);
}

// Hashes UTF-16 units, not the bytes of the string, with even positions going into `a` and odd
// ones into `b`. A zero unit ends the text. The arithmetic is unsigned so that overflow wraps in a
// defined way, and a change to any step would change each participant's jump height.
uint32_t StringHash(const std::string& text) {
  uint32_t a = 5381, b = 5381;
  const std::vector<uint16_t> units = Utf16Units(text);
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    a = (a * 33) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    b = (b * 33) ^ units[i + 1];
  }
  return a + b * 1566083941u;
}

float GetDeterministicVariationScale(const std::string& participantId, float min, float max) {
  if (participantId.empty()) return min;
  return min + (max - min) *
                   std::min(1.0f, static_cast<float>(StringHash(participantId) % 1000) / 1000.0f);
}

TweenSequence Build(ZibboQuestBoardLayout& layout, const ZibboQuestBoardViewState& start,
                    const ZibboQuestBoardViewState& settled,
                    ZibboQuestBoardTransitionAnimationSettings settings, float speedMultiplier,
                    std::shared_ptr<List<Task<>>> failEffects, CancellationToken token) {
  // The floor keeps the divisions below from meeting zero or a negative speed. At a multiplier of
  // 2 a jump of 0.38 s takes 0.19 s.
  const float m = std::max(0.01f, speedMultiplier);
  for (float* value : {&settings.JumpDurationSeconds, &settings.FailSinkDurationSeconds,
                       &settings.FadeDurationSeconds, &settings.StepShakeDurationSeconds,
                       &settings.ParticipantStaggerSeconds})
    *value /= m;
  settings = settings.Clamped();
  TweenSequence timeline = layout.Sequence();
  InsertStepAnimation(layout, timeline, start, settings);
  InsertParticipantAnimations(layout, timeline, settled, settings, std::move(failEffects), token);
  // Linear for the timeline as a whole, so the eases of the single tweens are not bent again.
  timeline.SetEase(Ease::Linear).SetUnscaled();
  return timeline;
}

}  // namespace ZibboQuestBoardTransitionSequenceBuilder

// Can be called when nothing plays, as each part is tested first. The timeline is killed before
// the effects are cancelled, so that no callback can queue another effect afterwards.
void ZibboQuestBoardTransitionAnimator::Stop() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
  if (_playbackCancellation) _playbackCancellation->Cancel();
  _playbackCancellation.reset();
  if (_activeBoardLayout) {
    _activeBoardLayout->CharacterAnimations()->Stop();
    if (_activeBoardLayout->ParticipantPool())
      _activeBoardLayout->ParticipantPool()->ResetAllPresentations();
  }
  // A PlayAsync that is still waiting finds this empty when it resumes and ends without drawing
  // the settled state over the board.
  _activeBoardLayout = nullptr;
}

Task<> ZibboQuestBoardTransitionAnimator::PlayAsync(
    Ref<ZibboQuestBoardLayout> layout, ZibboQuestSnapshotPtr snapshot,
    std::optional<ZibboQuestBoardViewState> start,
    std::optional<ZibboQuestBoardViewState> settled) {
  // With nothing to animate, the settled state is drawn at once. `start` is tested before it is
  // read for HasTransition.
  if (!layout || !snapshot || !start || !settled || !start->HasTransition) {
    if (layout) layout->RenderBoardState(settled, true);
    co_return;
  }
  // Ends an earlier play first, so that two timelines never move the same rects.
  Stop();
  _activeBoardLayout = layout;
  layout->SetCharacterHooksVisible(true);
  // Must come before Build, which reads the rects' positions as the starting points of the moves.
  layout->RenderBoardState(start, true);
  co_await layout->CharacterAnimations()->PlayTransitionLeverAsync({});

  const auto effects = std::make_shared<List<Task<>>>();
  // A fresh source for each play, made before Build because the fail callbacks capture its token.
  _playbackCancellation.emplace();
  _sequence = ZibboQuestBoardTransitionSequenceBuilder::Build(
      *layout, *start, *settled, layout->AnimationSettings(), 1, effects,
      _playbackCancellation->Token());
  co_await _sequence->Finished();
  _sequence.reset();
  if (!effects->empty()) {
    try {
      // The list is complete only now that the timeline has ended, since its callbacks were what
      // filled it.
      co_await WhenAll(*effects);
    } catch (const CancelledError&) {
      // Cancelled effects mean the play was given up, so neither the reveal nor the settled state
      // follows.
      co_return;
    }
  }
  if (!_activeBoardLayout || !layout) co_return;
  _playbackCancellation.reset();
  layout->CharacterAnimations()->PlayTransitionSettled();
  co_await layout->PlayCompletionRevealIfNeededAsync(snapshot);
  // Drawn last, so the board ends on the exact settled state wherever the tweens left the pieces.
  layout->RenderBoardState(
      settled, ZibboQuestSnapshotPolicy::ShouldRefreshParticipantsAfterTransition(snapshot.get()));
  _activeBoardLayout = nullptr;
}

}  // namespace pondero
