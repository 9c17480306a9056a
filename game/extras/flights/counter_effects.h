#pragma once

#include <limits>
#include <map>

#include "game/extras/canvas_lift.h"
#include "game/extras/flights/object_pool.h"
#include "game/extras/flights/reward_flight_style.h"

namespace pondero {

// What flights do to counters: swells, echoes, sparkles, sounds, and lifts above a popup. These
// outlast the flights that cause them, and run on the layer's clock.
class CounterEffects {
 public:
  static constexpr int LiftSortingOrder = 49;
  static constexpr auto UiSortingLayer = "UI";
  static constexpr float EchoStartAlpha = 0.8f;
  static constexpr float SparkleSeconds = 2;

  explicit CounterEffects(Ref<Object> space);

  void PlayArrival(const Ref<Object>& landing, const RewardFlightStyle& style, bool isLast);
  // Flights that lift one area share the lift, which ends `delay` after the last has lowered it.
  void LiftCounter(const Ref<Object>& area);
  void LowerCounter(const Ref<Object>& area, float delay);

  void AdvanceClock(float seconds) { _clock += seconds; }
  void Update(float seconds);
  // Leaves every counter as it was found.
  void Clear();

 private:
  struct Progress {
    float Seconds = 0, Elapsed = 0;
    float Advance(float seconds) { return Clamp01((Elapsed += seconds) / Seconds); }
  };
  struct PunchState : Progress {
    Ref<Object> Rect;
    Vec3 Base;
    float Amplitude = 0;
  };
  struct EchoState : Progress {
    Ref<Object> Image;
    float Scale = 1;
  };
  struct SparkleState : Progress {
    Ref<Object> Effect;
  };
  struct LiftState {
    std::optional<CanvasLift> Lift;
    int Users = 0;
    double ReleaseAt = 0;
  };

  void StartPunch(const Ref<Object>& rect, float amplitude, float seconds);
  void StartEcho(const Ref<Object>& landing, const Box& box, const RewardFlightStyle& style);
  void StartSparkle(Vec2 at, const Template& sparkle);
  // Each tells whether the effect is over.
  bool Step(PunchState& punch, float seconds);
  bool Step(EchoState& echo, float seconds);
  bool Step(SparkleState& sparkle, float seconds);

  Ref<Object> _space;
  ObjectPool _echoPool;
  List<PunchState> _punches;
  List<EchoState> _echoes;
  List<SparkleState> _sparkles;
  std::map<Ref<Object>, LiftState> _lifts;
  double _clock = 0;
  double _lastArrivalSound = std::numeric_limits<float>::lowest();
};

}  // namespace pondero
