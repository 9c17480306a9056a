#pragma once

#include <memory>

#include "game/extras/flights/object_pool.h"
#include "game/extras/flights/reward_flight_handle.h"
#include "game/extras/flights/reward_flight_style.h"
#include "game/extras/flights/reward_flight_target.h"

namespace pondero {

class RewardFlightLayer;

enum class FlightState { Waiting, Flying, Ended };

// The flights of one call share this. The handle finishes with the last of them.
struct FlightBundle {
  RewardFlightHandle handle;
  int unfinished = 0;
};

// The icons of one grant, on their way. Whatever ends it, it gives back all that it held back.
class Flight {
 public:
  static constexpr float TargetWaitSeconds = 5;
  static constexpr float PopStartScale = 0.5f;
  static constexpr float LabelRiseSpeed = 110;
  static constexpr float LabelFadeInSeconds = 0.15f;
  static constexpr float LabelFadeOutSeconds = 0.3f;
  static constexpr float LabelMaxSeconds = 1.5f;
  static constexpr auto PlusSize = "150%";
  static constexpr auto PlusOffset = "-0.12em";

  // Positions and sizes are in the layer's space.
  struct Plan {
    RewardKind Kind = RewardKind::Bulb;
    int Amount = 0;
    RewardFlightStyle Style;
    bool IsHero = false;
    std::shared_ptr<ObjectPool> Icons;
    Vec2 Start, StartSize;
    bool ShowsAmount = false;
    std::optional<Ref<Object>> FixedLanding;  // Unset: a counter is chosen at the first departure.
  };

  Flight(Ref<RewardFlightLayer> layer, Plan plan);
  // Holds the amount back from now on. It begins once `waitFor`, if given, has ended.
  void Join(std::shared_ptr<FlightBundle> bundle, std::weak_ptr<Flight> waitFor);
  // An error is logged, and ends the flight.
  void Step(float seconds);
  void End(bool landed);
  bool HasEnded() const { return _state == FlightState::Ended; }

 private:
  struct Icon {
    Ref<Object> object;  // Empty once it has landed.
    int share = 0;
    Vec2 offset;
    float popStart = 0, departure = 0;
    bool hasDeparted = false, hasLanded = false;
    Vec2 from, control;
  };

  void Wait(float seconds);
  void Begin();
  void Advance(float seconds);
  bool ChooseTarget();
  bool LandingLost() const;
  Ref<Object> Landing() const;
  void Hover(const Icon& icon) const;
  void Travel(Icon& icon);
  void Arrive(Icon& icon);
  void SpawnLabel();
  void MoveLabel();
  void Fail(const std::exception& error);

  Ref<RewardFlightLayer> _layer;
  const Plan _plan;
  std::shared_ptr<FlightBundle> _bundle;
  std::weak_ptr<Flight> _waitFor;
  FlightState _state = FlightState::Waiting;
  float _targetWait = 0, _clock = 0;
  int _pending = 0, _landedCount = 0;

  List<Icon> _icons;
  Vec2 _iconSize;
  float _startScale = 1;
  bool _chosen = false;
  Ref<RewardFlightTarget> _target;
  std::optional<Ref<Object>> _lifted;
  Ref<Object> _label;
  float _labelEnd = 0;
};

}  // namespace pondero
