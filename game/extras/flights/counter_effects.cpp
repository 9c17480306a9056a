/*
 * Runs the effects that arriving icons cause on a counter, as lists of small states that Update
 * steps and drops once they are over. Two times are at work: Update's seconds drive swells, echoes
 * and sparkles, while the clock moved by AdvanceClock spaces the sounds and releases the lifts.
 */
#include "game/extras/flights/counter_effects.h"

#include "engine/audio/audio.h"
#include "engine/ui/image.h"

namespace pondero {

CounterEffects::CounterEffects(Ref<Object> space)
    : _space(space), _echoPool([space]() -> Ref<Object> {
        return Rect::Create("Echo", space, {})->Add<Image>();
      }) {}

void CounterEffects::PlayArrival(const Ref<Object>& landing, const RewardFlightStyle& style,
                                 bool isLast) {
  if (!landing) return;
  StartPunch(landing, isLast ? style.lastArrivalPunch : style.arrivalPunch, style.punchSeconds);
  const Box box = Rect::Of(landing)->BoxIn(_space);
  if (isLast && style.echo) StartEcho(landing, box, style);
  if (isLast && style.sparklePrefab) StartSparkle(box.Center(), style.sparklePrefab);
  // The last sound's time starts at the lowest float, so the first arrival is never too early to
  // be heard.
  if (style.arrivalSound && _clock - _lastArrivalSound >= style.arrivalSoundInterval) {
    _lastArrivalSound = _clock;
    Audio::Play(*style.arrivalSound);
  }
}

void CounterEffects::StartPunch(const Ref<Object>& rect, float amplitude, float seconds) {
  if (amplitude <= 0) return;
  // A counter has one swell at a time. A new one restarts it but keeps the saved Base, since the
  // current scale may be swollen, and taking that as the base would leave the counter larger after
  // each hit.
  const auto running =
      std::ranges::find_if(_punches, [&](const PunchState& punch) { return punch.Rect == rect; });
  if (running == _punches.end()) {
    _punches.push_back({{seconds}, rect, rect->Scale(), amplitude});
  } else {
    *running = {{seconds}, rect, running->Base, amplitude};
  }
}

void CounterEffects::StartEcho(const Ref<Object>& landing, const Box& box,
                               const RewardFlightStyle& style) {
  const Ref<Image> original = landing->Get<Image>();
  if (!original || !original->image) return;
  const Ref<Image> echo = _echoPool.Take()->Get<Image>();
  echo->image = original->image;
  echo->mode = original->mode;
  echo->SetAlpha(EchoStartAlpha);
  echo->GetRect()->SetSize(box.Size());
  echo->SetLocalPosition(box.Center());
  _echoes.push_back({{style.echoSeconds}, echo, style.echoScale});
}

void CounterEffects::StartSparkle(Vec2 at, const Template& sparkle) {
  const Ref<Object> effect = sparkle.Instantiate(_space);
  effect->SetLocalPosition(at);
  _sparkles.push_back({{SparkleSeconds}, effect});
}

void CounterEffects::LiftCounter(const Ref<Object>& area) {
  LiftState& state = _lifts[area];
  // The first user creates the lift and later ones only add to the count. Lifting again before the
  // release time also keeps the existing lift, as Users is no longer zero.
  if (!state.Lift) state.Lift.emplace(area, UiSortingLayer, LiftSortingOrder);
  ++state.Users;
}

void CounterEffects::LowerCounter(const Ref<Object>& area, float delay) {
  const auto found = _lifts.find(area);
  if (found == _lifts.end()) return;
  --found->second.Users;
  found->second.ReleaseAt = _clock + delay;
}

bool CounterEffects::Step(PunchState& punch, float seconds) {
  if (!punch.Rect) return true;
  const float progress = punch.Advance(seconds);
  // The half sine leaves from Base and comes back to it: with an amplitude of 0.2 the scale is 1.2
  // times Base at half time.
  punch.Rect->SetScale(punch.Base * (1 + SinDegrees(progress * 180) * punch.Amplitude));
  return progress == 1;
}

bool CounterEffects::Step(EchoState& echo, float seconds) {
  if (!echo.Image) return true;
  const float progress = echo.Advance(seconds);
  echo.Image->SetScale(Lerp(1.f, echo.Scale, progress));
  echo.Image->Get<Image>()->SetAlpha((1 - progress) * EchoStartAlpha);
  // The pool hides the echo and sets its scale back to 1 for its next use.
  if (progress == 1) _echoPool.Return(echo.Image);
  return progress == 1;
}

bool CounterEffects::Step(SparkleState& sparkle, float seconds) {
  if (sparkle.Effect && sparkle.Advance(seconds) < 1) return false;
  Destroy(sparkle.Effect);
  return true;
}

void CounterEffects::Update(float seconds) {
  std::erase_if(_punches, [&](PunchState& punch) { return Step(punch, seconds); });
  std::erase_if(_echoes, [&](EchoState& echo) { return Step(echo, seconds); });
  std::erase_if(_sparkles, [&](SparkleState& sparkle) { return Step(sparkle, seconds); });
  std::erase_if(_lifts, [this](const auto& entry) {
    return entry.second.Users == 0 && entry.second.ReleaseAt <= _clock;
  });
}

void CounterEffects::Clear() {
  // Lifts go first and without conditions, since Update would keep those with users or a later
  // release time. The infinite step then brings running effects to progress 1, which puts swollen
  // counters back to Base.
  _lifts.clear();
  Update(std::numeric_limits<float>::infinity());
}

}  // namespace pondero
