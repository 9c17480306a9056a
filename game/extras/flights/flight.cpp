/*
 * Moves the icons of one grant from their source to a counter while RewardFlightPending holds the
 * amount back. Join must come before the first Step, as it sets the bundle that Advance and End
 * use. Step then waits for the earlier flight and a possible counter, begins, and advances the
 * icons through hovering, travelling and landing. Each landing releases its icon's share, and End
 * releases whatever is left, so a flight that is cut short still gives back the full amount.
 */
#include "game/extras/flights/flight.h"

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/ui/label.h"
#include "game/core/localization/amount_text.h"
#include "game/extras/flights/reward_flight_layer.h"
#include "game/extras/flights/reward_flight_pending.h"

namespace pondero {
namespace {

namespace Path = RewardFlightPath;

List<Ref<RewardFlightTarget>> CountersOf(RewardKind kind) {
  List<Ref<RewardFlightTarget>> counters;
  for (const auto& target : RewardFlightTarget::EnabledTargets()) {
    if (RewardFlightTarget::IsCandidate(target, kind)) counters.push_back(target);
  }
  return counters;
}

// The walk goes on to the top and overwrites the order at each canvas, so the outermost one
// decides; without a canvas it is 0.
int RootSortingOrder(Ref<Object> object) {
  int order = 0;
  for (; object; object = object->Parent()) {
    if (const Ref<Canvas> canvas = object->Get<Canvas>()) order = canvas->order;
  }
  return order;
}

}  // namespace

Flight::Flight(Ref<RewardFlightLayer> layer, Plan plan)
    : _layer(std::move(layer)), _plan(std::move(plan)) {}

void Flight::Join(std::shared_ptr<FlightBundle> bundle, std::weak_ptr<Flight> waitFor) {
  _bundle = std::move(bundle);
  _waitFor = std::move(waitFor);
  // The full amount is held even while the flight still waits its turn.
  _pending = _plan.Amount;
  RewardFlightPending::Add(_plan.Kind, _pending);
}

void Flight::Step(float seconds) {
  try {
    if (_state == FlightState::Waiting) {
      Wait(seconds);
    } else if (_state == FlightState::Flying) {
      Advance(seconds);
    }
  } catch (const std::exception& error) {
    Fail(error);
  }
}

void Flight::Wait(float seconds) {
  // An earlier flight that no longer exists counts as ended. Time spent behind it does not count
  // towards TargetWaitSeconds, which covers only the wait for a counter.
  if (const auto before = _waitFor.lock(); before && !before->HasEnded()) return;
  if (_plan.FixedLanding || !CountersOf(_plan.Kind).empty()) {
    Begin();
    Advance(0);
  } else {
    _targetWait += seconds;
    if (_targetWait >= TargetWaitSeconds) End(false);
  }
}

void Flight::Begin() {
  const RewardFlightStyle& style = _plan.Style;
  // A fixed landing gets a single icon with a share of 0, so its arrival releases nothing and End
  // releases the amount.
  const List<int> shares =
      _plan.FixedLanding ? List<int>{0} : Path::Shares(_plan.Amount, style.IconCount(_plan.Amount));
  const int count = shares.Count();
  const auto offsets = Path::SpawnOffsets(count, style.spread, style.popsOneByOne);
  const auto popStarts = Path::PopStarts(count, style.departureInterval, style.popsOneByOne);
  const auto departures =
      Path::Departures(count, style.popSeconds, style.holdSeconds, style.departureInterval);
  for (int i = 0; i < count; ++i)
    _icons.push_back({_plan.Icons->Take(), shares[i], offsets[i], popStarts[i], departures[i]});

  _iconSize = Rect::Of(_icons.front().object)->Size();
  if (style.matchSourceSize) _startScale = Path::FitScale(_iconSize, _plan.StartSize);
  for (const Icon& icon : _icons) Hover(icon);
  if (_plan.ShowsAmount) SpawnLabel();
  if (style.startSound) Audio::Play(*style.startSound);
  _state = FlightState::Flying;
}

void Flight::Advance(float seconds) {
  _clock += seconds;
  // The counter is chosen only when the first icon departs, so a popup that opens while the icons
  // still hover is taken into account.
  if (!_chosen && _clock >= _icons.front().departure) {
    _chosen = _plan.FixedLanding || ChooseTarget();
    if (!_chosen) return End(false);
    _bundle->handle.MarkLeftSource();
  }
  for (Icon& icon : _icons) {
    if (icon.hasLanded) continue;
    // Asked for each icon: a counter may do anything when one lands.
    if (LandingLost()) return End(false);
    if (_chosen && _clock >= icon.departure) {
      Travel(icon);
    } else {
      Hover(icon);
    }
    // Travel can land an icon, and the release that follows may end this flight. End has then
    // taken the icons back and left their references empty, so the loop must not touch the rest.
    if (HasEnded()) return;
  }
  MoveLabel();
  if (_landedCount == _icons.Count()) End(true);
}

bool Flight::ChooseTarget() {
  const Ref<Object> popup = _layer->CoveringPopup();
  const List<Ref<RewardFlightTarget>> counters = CountersOf(_plan.Kind);
  List<RewardFlightCandidate> candidates;
  for (const auto& counter : counters) {
    const bool isInside = popup && counter->IsInside(popup);
    candidates.push_back({isInside, popup && !isInside, RootSortingOrder(counter)});
  }
  const int choice = RewardFlightTargetChoice::Choose(candidates);
  if (choice < 0) return false;
  _target = counters[choice];
  if (candidates[choice].Covered) {
    _layer->Effects().LiftCounter(_target->LiftArea());
    // Kept apart from _target, so that End can lower the same area even if the counter has gone by
    // then.
    _lifted = _target->LiftArea();
  }
  return true;
}

bool Flight::LandingLost() const {
  if (_plan.FixedLanding) return !Landing() || !Landing()->IsActiveInHierarchy();
  // Before a counter is chosen there is nothing to lose, and _target is still empty.
  return _chosen && !RewardFlightTarget::IsCandidate(_target, _plan.Kind);
}

Ref<Object> Flight::Landing() const {
  return _plan.FixedLanding ? *_plan.FixedLanding : _target->Landing();
}

// Before its pop an icon sits at the start with scale 0. With popFromZero it springs outwards,
// drawn at no less than half size; otherwise it is at its offset at once and swells: a popPeak of
// 1.2 gives 1 + 1 * 0.2 = 1.2 at half time.
void Flight::Hover(const Icon& icon) const {
  const RewardFlightStyle& style = _plan.Style;
  const float age = _clock - icon.popStart;
  const float progress = style.popSeconds > 0 ? Clamp01(age / style.popSeconds) : 1;
  float reach = 1, scale = 0;
  if (age < 0) {
    reach = 0;
  } else if (style.popFromZero) {
    reach = Eased(Ease::OutBack, progress);
    scale = std::max(PopStartScale, reach);
  } else {
    scale = 1 + SinDegrees(progress * 180) * (style.popPeak - 1);
  }
  icon.object->SetLocalPosition(_plan.Start + icon.offset * reach);
  icon.object->SetScale(scale * _startScale);
}

void Flight::Travel(Icon& icon) {
  const RewardFlightStyle& style = _plan.Style;
  // Measured every frame, to follow a counter that moves.
  const Box landing = Rect::Of(Landing())->BoxIn(_layer);
  // The start and the control point are fixed once, at departure; only the end of the curve
  // follows the counter.
  if (!std::exchange(icon.hasDeparted, true)) {
    const int side = style.randomArcSide && Random::Range(0, 2) == 0 ? -1 : 1;
    icon.from = icon.object->LocalPosition();
    icon.control = Path::ControlPoint(icon.from, landing.Center(), style.arc, side);
  }
  const float time = Clamp01((_clock - icon.departure) / style.flightSeconds);
  // Clamped, so that an ease that overshoots does not carry the icon past the counter. Arrival
  // goes by time instead, as such an ease can reach 1 early.
  const float way = Clamp01(Eased(style.flightEase, time));
  icon.object->SetLocalPosition(Path::Point(icon.from, icon.control, landing.Center(), way));
  icon.object->SetScale(Lerp(_startScale, Path::FitScale(_iconSize, landing.Size()), way));
  if (time == 1) Arrive(icon);
}

void Flight::Arrive(Icon& icon) {
  // Fetched before the release, which may end the flight or remove the counter.
  const Ref<Object> landing = Landing();
  icon.hasLanded = true;
  ++_landedCount;
  _plan.Icons->Return(icon.object);
  // Lowered before the release, so that an End called from within it gives back only the rest:
  // with 10 pending and a share of 4, it releases 6.
  _pending -= icon.share;
  RewardFlightPending::Release(_plan.Kind, icon.share);
  if (!HasEnded())
    _layer->Effects().PlayArrival(landing, _plan.Style, _landedCount == _icons.Count());
}

void Flight::SpawnLabel() {
  _label = _layer->TakeLabel();
  if (!_label) return;
  _label->Get<Label>()->SetText(fmt::format("<size={}><voffset={}>+</voffset></size>{}", PlusSize,
                                            PlusOffset, AmountText(_plan.Amount)));
  _labelEnd = Path::LabelEnd(_icons.back().departure, _plan.Style.flightSeconds, LabelMaxSeconds);
}

void Flight::MoveLabel() {
  if (!_label) return;
  if (_clock >= _labelEnd) return _layer->ReturnLabel(_label);
  _label->SetLocalPosition(_plan.Start + Vec2(0, _clock * LabelRiseSpeed));
  // The lower of the two fades does not win, they multiply: 0.075 seconds in, the first is 0.5,
  // and the second falls from 1 over the last 0.3 seconds.
  _label->Get<Label>()->SetAlpha(Clamp01(_clock / LabelFadeInSeconds) *
                                 Clamp01((_labelEnd - _clock) / LabelFadeOutSeconds));
}

void Flight::End(bool landed) {
  // Only the first call gets past here, so the bundle's count drops once per flight.
  if (std::exchange(_state, FlightState::Ended) == FlightState::Ended) return;
  try {
    for (Icon& icon : _icons) _plan.Icons->Return(icon.object);
    _layer->ReturnLabel(_label);
    // A lifted counter stays up until its last swell has played.
    if (_lifted) _layer->Effects().LowerCounter(*_lifted, landed ? _plan.Style.punchSeconds : 0);
  } catch (const std::exception& error) {
    Log::Error("Reward flight {} failed to end cleanly: {}", _plan.Kind, error.what());
  }
  // Outside the try block, so an error while tidying up can neither keep the amount held back nor
  // leave the handle unfinished.
  RewardFlightPending::Release(_plan.Kind, std::exchange(_pending, 0));
  if (--_bundle->unfinished == 0) _bundle->handle.Finish();
}

void Flight::Fail(const std::exception& error) {
  Log::Error("Reward flight {} failed and ends: {}", _plan.Kind, error.what());
  End(false);
}

}  // namespace pondero
