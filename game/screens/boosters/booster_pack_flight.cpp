/*
 * Animates a bought pack and times the host's next action to the landing of the first booster. Fly
 * starts the flights and returns a Flights value, which HideThenRerunAfterLandingAsync takes to
 * close the offer, wait and run the host again. Scope guards undo the counter hold and the input
 * block even when an await throws.
 */
#include "game/screens/boosters/booster_pack_flight.h"

#include "engine/base/scope_exit.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/flights/reward_flight_pending.h"

namespace pondero::BoosterPackFlight {

Ref<Object> UseTarget(const Ref<Object>& boosterIcon, const Ref<Object>& control) {
  return boosterIcon && boosterIcon->IsActiveInHierarchy() ? boosterIcon : control;
}

Ref<Object> ReadUseTarget(const std::function<Ref<Object>()>& useTarget) {
  try {
    if (useTarget) return useTarget();
  } catch (const std::exception& error) {
    Log::Error("{0}: the use target threw, so the used booster has no landing: {1}",
               "BoosterPackFlight", error.what());
  }
  return {};
}

Flights Fly(BoosterType booster, int packSize, const Ref<Image>& picture,
            const Ref<Object>& useTarget) {
  const RewardKind kind = RewardKinds::Of(booster);
  const auto from = RewardFlightSource::FromRect(picture);
  const auto used = RewardFlight::FlyTo(kind, from, useTarget, RewardFlightStyleId::BoosterPack);
  // One booster goes to its use and the rest to the counter: a pack of 3 sends 1 and 2.
  const auto kept =
      RewardFlight::Fly(kind, packSize - 1, from, RewardFlightStyleId::BoosterPackStock);
  const bool isInTheAir = !used.IsDone() || !kept.IsDone();
  if (isInTheAir) picture->SetEnabled(false);
  return {kind, used.GetTask(), isInTheAir};
}

Task<> HideThenRerunAfterLandingAsync(Flights pack, AsyncFn<> hideOffer, Ref<PopupBase> host,
                                      AsyncFn<> rerunHost) {
  // Noted before the waits, because a host destroyed meanwhile tests empty just like one that was
  // never given. Only the former cancels the rerun.
  const bool hasHost = static_cast<bool>(host);
  Task<> rerun;
  {
    // The counter must never show the booster that is on its way to be used.
    const int held = pack.InTheAir ? 1 : 0;
    RewardFlightPending::Add(pack.Kind, held);
    const ScopeExit release([&] { RewardFlightPending::Release(pack.Kind, held); });
    co_await hideOffer();
    if (!pack.UseLanding.IsDone()) co_await WaitWithTheHostBlockedAsync(pack.UseLanding, host);
    if (hasHost && !host) co_return;
    // The rerun starts under the hold and is awaited after its release, so the host can spend the
    // booster before the counter stops holding it back.
    rerun = rerunHost();
  }
  co_await rerun;
}

Task<> WaitWithTheHostBlockedAsync(Task<> landing, Ref<PopupBase> host) {
  Ref<Image> raisedBlocker;
  // Only a blocker that was off is raised, and only that one is lowered again, so a block set by
  // someone else stays.
  if (host && !host->ForegroundDisabler()->IsEnabled()) {
    raisedBlocker = host->ForegroundDisabler();
    raisedBlocker->SetEnabled(true);
  }
  const ScopeExit lower([&] {
    if (raisedBlocker) raisedBlocker->SetEnabled(false);
  });
  // The cap of 1.5 seconds keeps a stalled flight from blocking the host for good.
  co_await EndsWithin(landing, LandingWaitCapSeconds);
}

}  // namespace pondero::BoosterPackFlight
