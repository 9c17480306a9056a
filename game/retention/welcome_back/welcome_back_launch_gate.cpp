/*
 * Delays the launch while the service decides about a gift, then reports whether the offer is to
 * be skipped. A gift left from an earlier run, or a player who is no candidate, is answered
 * without waiting. Otherwise the service is asked once a frame until it decides, the deadline
 * passes or isAlive turns false.
 */
#include "game/retention/welcome_back/welcome_back_launch_gate.h"

#include "engine/async/wait.h"
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"

namespace pondero {

WelcomeBackLaunchGate::WelcomeBackLaunchGate(WelcomeBackService* service,
                                             std::function<double()> unscaledTime,
                                             AsyncFn<void()> nextFrameAsync,
                                             std::function<bool()> isAlive)
    : _service(service),
      _unscaledTime(std::move(unscaledTime)),
      _nextFrameAsync(std::move(nextFrameAsync)),
      _isAlive(std::move(isAlive)) {
  if (!_service) throw ArgumentError("service");
  if (!_unscaledTime) throw ArgumentError("unscaledTime");
  if (!_nextFrameAsync) throw ArgumentError("nextFrameAsync");
  if (!_isAlive) throw ArgumentError("isAlive");
}

Task<LaunchGateResult> WelcomeBackLaunchGate::RunDefaultAsync(std::function<bool()> isAlive) {
  // The gate is a local of this coroutine, so RunAsync has to be awaited here; handing its task
  // out would leave it with a destroyed gate.
  WelcomeBackLaunchGate gate(
      &WelcomeBackRuntime::Service(), Time::Unscaled, [] { return NextFrame(); },
      std::move(isAlive));
  co_return co_await gate.RunAsync();
}

Task<LaunchGateResult> WelcomeBackLaunchGate::RunAsync() {
  WelcomeBackService& service = *_service;
  service.BeginEvaluation();
  if (service.HasUndeliveredGift()) {
    // A gift from an earlier run is still to be shown.
    service.SuppressFirstPurchaseOffer();
    co_return LaunchGateResult{.skipOffer = true, .waited = false};
  }
  if (!service.IsLaunchCandidate()) co_return LaunchGateResult{};

  Disposable hold = service.HoldLaunchWait();
  // Releases the hold on every way out of the loop, an exception included.
  const ScopeExit release([&] { hold.Dispose(); });
  const double deadline = _unscaledTime() + LAUNCH_WAIT_SECONDS;
  while (true) {
    // Asked before the clock is checked, so a decision that is ready on a late frame still counts.
    // With a start at 10.0 the deadline is 13.0, and a frame at 13.02 gets one last try.
    if (const std::optional<WelcomeBackDecision> decision = service.TryComplete())
      co_return LaunchGateResult{.skipOffer = decision->IsGift(), .waited = true};
    // A late decision leaves the launch without its offer.
    if (_unscaledTime() >= deadline) co_return LaunchGateResult{.skipOffer = true, .waited = true};
    co_await _nextFrameAsync();
    // Checked right after the wait, so that TryComplete is not called again once the owner is
    // gone.
    if (!_isAlive()) co_return LaunchGateResult{.skipOffer = true, .waited = true};
  }
}

}  // namespace pondero
