/*
 * Turns grants into flights and steps them on unscaled time until they end. Fly and FlyTo resolve
 * a grant to an icon pool and a style; Launch then builds the flights, ties them to one handle and
 * gives them a first step of zero length. From there Tick moves them on and drops the ended ones.
 * Enabling the layer makes it the global active one, and disabling it ends its flights.
 */
#include "game/extras/flights/reward_flight_layer.h"

#include "engine/base/time.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {

REGISTER_COMPONENT(RewardFlightLayer);

Ref<RewardFlightLayer> RewardFlightLayer::Active() { return Global<Ref<RewardFlightLayer>>(); }

Ref<Object> RewardFlightLayer::PausingPopup() {
  const Ref<UIBase> popup = UIManager::ActivePopup();
  if (popup && popup->IsActiveInHierarchy() && popup->PausesTime()) return popup;
  return {};
}

void RewardFlightLayer::OnLoaded(const DataNode& source) {
  for (const StyleEntry& entry : styles) entry.style.Check(source);
}

void RewardFlightLayer::OnCreate() {
  Effects();
  for (const KindEntry& entry : catalog) {
    // A kind without an icon gets no pool, which is how TryResolve later knows to refuse it.
    if (!entry.flyIcon) continue;
    const auto make = [this, icon = entry.flyIcon] { return icon.Instantiate(this); };
    _icons.emplace(entry.kind, std::make_shared<ObjectPool>(make));
  }
}

void RewardFlightLayer::OnEnable() { Global<Ref<RewardFlightLayer>>() = this; }

void RewardFlightLayer::OnDisable() {
  // Another layer may have enabled itself since; that one must stay active.
  if (Active() == this) Global<Ref<RewardFlightLayer>>() = nullptr;
  // The list is emptied first, so code that runs inside End finds no flights here.
  for (const auto& flight : std::exchange(_flights, {})) flight->End(false);
  if (_effects) _effects->Clear();
}

// After a hitch of half a second the flights move on by 1/15 s, so they are delayed rather than
// skipped.
void RewardFlightLayer::Update() { Tick(std::min(Time::UnscaledDelta(), MaxStepSeconds)); }

void RewardFlightLayer::Tick(float seconds) {
  Effects().AdvanceClock(seconds);
  // A counter may start another flight; that one waits for the next tick.
  for (int i = 0, count = _flights.Count(); i < count && _flights.HasIndex(i); ++i)
    std::shared_ptr(_flights[i])->Step(seconds);
  std::erase_if(_flights, [](const auto& flight) { return flight->HasEnded(); });
  Effects().Update(seconds);
}

std::optional<Flight::Plan> RewardFlightLayer::TryResolve(const RewardGrant& grant,
                                                          const RewardFlightSource& from) {
  const auto entry = std::ranges::find(catalog, grant.Kind, &KindEntry::kind);
  // The grant's own style comes first, then the catalog's, then the default. An id without a style
  // entry also falls back to the default, and if that has no entry either, nothing flies.
  auto id = grant.Style.value_or(entry != catalog.end() ? entry->style : defaultStyle);
  if (std::ranges::count(styles, id, &StyleEntry::id) == 0) id = defaultStyle;
  const auto style = std::ranges::find(styles, id, &StyleEntry::id);
  if (!_icons.contains(grant.Kind) || style == styles.end()) {
    Log::Error("Reward flight: no fly icon or style for {} ({}); nothing flies.", grant.Kind, id);
    return {};
  }
  // IsHero goes by the id after the fallback: a Hero grant without a Hero entry flies, and queues,
  // as the default style does.
  return Flight::Plan{.Kind = grant.Kind,
                      .Amount = grant.Amount,
                      .Style = style->style,
                      .IsHero = id == RewardFlightStyleId::Hero,
                      .Icons = _icons.at(grant.Kind),
                      .Start = from.LocalPoint(*Space()),
                      .StartSize = from.LocalSize(*Space()),
                      .ShowsAmount = from.ShowsAmount};
}

RewardFlightHandle RewardFlightLayer::Fly(const RewardFlightSource& from,
                                          const List<RewardGrant>& grants) {
  List<Flight::Plan> plans;
  for (const RewardGrant& grant : grants) {
    if (grant.Amount <= 0) continue;
    if (auto plan = TryResolve(grant, from)) plans.push_back(std::move(*plan));
  }
  return Launch(plans);
}

RewardFlightHandle RewardFlightLayer::FlyTo(RewardKind kind, const RewardFlightSource& from,
                                            const Ref<Object>& to,
                                            std::optional<RewardFlightStyleId> style) {
  if (!to || !to->IsActiveInHierarchy()) return RewardFlightHandle::Completed();
  // Amount 0 would be skipped by Fly, so this goes to TryResolve and Launch directly.
  std::optional<Flight::Plan> plan = TryResolve({kind, 0, style}, from);
  if (!plan) return RewardFlightHandle::Completed();
  plan->ShowsAmount = false;
  plan->FixedLanding = to;
  return Launch({*plan});
}

RewardFlightHandle RewardFlightLayer::Launch(const List<Flight::Plan>& plans) {
  if (plans.empty()) return RewardFlightHandle::Completed();
  Flights flights;
  List<bool> isHero;
  for (const Flight::Plan& plan : plans) {
    flights.push_back(std::make_shared<Flight>(this, plan));
    isHero.push_back(plan.IsHero);
  }

  // Weak pointers, so that a handle someone keeps does not keep ended flights alive.
  const RewardFlightHandle handle(
      [members = List<std::weak_ptr<Flight>>(flights.begin(), flights.end())] {
        for (const auto& member : members) {
          if (const auto flight = member.lock()) flight->End(false);
        }
      });
  const auto bundle = std::make_shared<FlightBundle>(handle, flights.Count());
  const List<int> waits = RewardFlightPath::BundleWaits(isHero);
  for (int i = 0; i < flights.Count(); ++i) {
    // A flight may wait for one later in the list, so they must all be built before the first is
    // joined.
    flights[i]->Join(bundle, waits[i] < 0 ? nullptr : flights[waits[i]]);
    _flights.push_back(flights[i]);
  }
  // Walks the local list, since a step may change `_flights`.
  for (const auto& flight : flights) flight->Step(0);
  return handle;
}

}  // namespace pondero
