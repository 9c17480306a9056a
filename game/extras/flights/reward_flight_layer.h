#pragma once

#include "engine/ui/label.h"
#include "game/extras/flights/counter_effects.h"
#include "game/extras/flights/flight.h"
#include "game/extras/flights/reward_flight_source.h"

namespace pondero {

// Runs every reward flight, above the game's UI and on unscaled time. The game reaches it through
// RewardFlight.
class RewardFlightLayer final : public Component {
 public:
  static constexpr float MaxStepSeconds = 1.f / 15;

  struct KindEntry {
    RewardKind kind = RewardKind::Bulb;
    Template flyIcon;
    RewardFlightStyleId style = RewardFlightStyleId::Stream;
    RECORD_FIELDS(kind, flyIcon, style)
  };
  struct StyleEntry {
    RewardFlightStyleId id = RewardFlightStyleId::Stream;
    RewardFlightStyle style;
    RECORD_FIELDS(id, style)
  };

  List<KindEntry> catalog;
  List<StyleEntry> styles;
  RewardFlightStyleId defaultStyle = RewardFlightStyleId::Stream;  // For an id without an entry.
  OptionalRef<Label> amountLabel;                                  // Hidden; flights show copies.
  FIELDS(Component, catalog, styles, defaultStyle, amountLabel)

  // The layer that is enabled, if there is one.
  static Ref<RewardFlightLayer> Active();

  RewardFlightHandle Fly(const RewardFlightSource& from, const List<RewardGrant>& grants);
  RewardFlightHandle FlyTo(RewardKind kind, const RewardFlightSource& from, const Ref<Object>& to,
                           std::optional<RewardFlightStyleId> style);
  // By default it is the active popup, if that pauses the game.
  void SetCoveringPopupSource(std::function<Ref<Object>()> coveringPopup) {
    _coveringPopup = std::move(coveringPopup);
  }

  void OnLoaded(const DataNode& source) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class Flight;
  using Flights = List<std::shared_ptr<Flight>>;

  static Ref<Object> PausingPopup();
  Ref<Rect> Space() const { return Rect::Of(GetObject()); }
  Ref<Object> CoveringPopup() const { return _coveringPopup ? _coveringPopup() : nullptr; }
  CounterEffects& Effects() {
    if (!_effects) _effects.emplace(GetObject());
    return *_effects;
  }
  Ref<Object> TakeLabel() { return amountLabel ? _labels.Take() : nullptr; }
  void ReturnLabel(Ref<Object>& label) { _labels.Return(label); }

  // Logs, and gives nothing, if the kind has no icon or no style.
  std::optional<Flight::Plan> TryResolve(const RewardGrant& grant, const RewardFlightSource& from);
  RewardFlightHandle Launch(const List<Flight::Plan>& plans);
  void Tick(float seconds);

  Flights _flights;
  std::map<RewardKind, std::shared_ptr<ObjectPool>> _icons;
  ObjectPool _labels{[this] { return Clone(amountLabel->GetObject(), this); }};
  std::optional<CounterEffects> _effects;
  std::function<Ref<Object>()> _coveringPopup = PausingPopup;
};

}  // namespace pondero
