/*
 * Drives the welcome-back service from a component in the persistent scene. Each tick tries to
 * finish a pending evaluation, watches for the end of a sign-in hold and, at intervals, retries
 * stalled readiness. A return from pause opens a new evaluation.
 */
#include "game/retention/welcome_back/welcome_back_runner.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"

namespace pondero {
namespace {

struct Instance {
  Ref<WelcomeBackRunner> runner;
};

}  // namespace

REGISTER_COMPONENT(WelcomeBackRunner);

void WelcomeBackRunner::Init() {
  Object::Create("WelcomeBackRunner", PersistentScene())->Add<WelcomeBackRunner>();
}

void WelcomeBackRunner::OnStart() {
  Ref<WelcomeBackRunner>& instance = Global<Instance>().runner;
  // A second runner destroys its own object, so evaluations are not driven twice per frame.
  if (instance && instance != this) return Destroy(GetObject());
  instance = this;
  if (!_service) Configure(WelcomeBackRuntime::Service, Time::Unscaled);
}

void WelcomeBackRunner::Configure(std::function<WelcomeBackService&()> service,
                                  std::function<double()> unscaledTime) {
  if (!service) throw ArgumentError("service");
  if (!unscaledTime) throw ArgumentError("unscaledTime");
  _service = std::move(service);
  _unscaledTime = std::move(unscaledTime);
}

void WelcomeBackRunner::CompletePending(WelcomeBackService& service) {
  const bool hadGift = service.GiftGrantedThisProcess();
  // The flag is compared before and after, so the home stop is requested once, on the call that
  // granted the gift.
  Guarded([&] { service.TryComplete(); });
  // The home screen shows the new gift once it is free.
  if (!hadGift && service.GiftGrantedThisProcess()) service.RequestDeferredStop();
}

void WelcomeBackRunner::Tick() {
  if (!_service) return;
  // Fetched anew each tick, so a service rebuilt after WelcomeBackRuntime::Reset is picked up.
  WelcomeBackService& service = _service();
  if (service.IsEvaluationPending() && !service.IsLaunchWaitActive()) CompletePending(service);

  Guarded([&] {
    const bool holding = service.IsSocialLoginHolding();
    // The home stop refused to show while the sign-in held it.
    if (_wasHolding && !holding && service.HasUndeliveredGift()) service.RequestDeferredStop();
    _wasHolding = holding;
  });

  const double now = _unscaledTime();
  // The first tick only arms the timer.
  if (!_nextRetryTime) {
    _nextRetryTime = now + TRIGGER_INTERVAL_SECONDS;
    return;
  }
  if (now < *_nextRetryTime) return;
  // Set before the retry and counted from now: a tick at 30.4 seconds puts the next one at 60.4.
  _nextRetryTime = now + TRIGGER_INTERVAL_SECONDS;
  Guarded([&] { service.RetryStalledReadiness(); });
}

void WelcomeBackRunner::HandleApplicationPause(bool isPaused) {
  if (isPaused) {
    _wasPaused = true;
    return;
  }
  // A resume without an earlier pause is ignored.
  if (!std::exchange(_wasPaused, false) || !_service) return;
  Guarded([&] {
    // Must come first, as the retry does nothing without a pending evaluation.
    _service().BeginEvaluation();
    _service().RetryStalledReadiness();
  });
}

}  // namespace pondero
