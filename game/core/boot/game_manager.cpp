/*
 * Drives the boot of the game scene through the steps in BootSteps. BootAsync prepares the home
 * screen, starts the services without waiting for them, waits for the splash to finish and be
 * unloaded, then shows the boot popups. ProcessState tells a first boot from a reload, so the full
 * set of services starts once and only the scene-bound part runs again.
 */
#include "game/core/boot/game_manager.h"

#include "engine/base/global.h"
#include "engine/scene/scene.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/boot/scenes.h"

namespace pondero {
namespace {

// What outlasts a reload of the game scene.
struct ProcessState {
  TaskSource<bool> splashFinished;
  bool sdksInitialized = false;
};

const BootSteps& Steps() { return Global<BootSteps>(); }

// Calling an empty std::function would throw, so an unset step yields a default result instead:
// false for bool, nothing for void.
template <class Result, class... Args>
Result Call(const std::function<Result(Args...)>& step, Args... args) {
  return step ? step(args...) : Result();
}

// Runs a step whose failure is logged and must not end the sequence.
template <class Result, class... Args>
Task<Result> Try(AsyncFn<Result(Args...)> step, std::type_identity_t<Args>... args) {
  // The step is held by value in the coroutine, so it outlives the suspension. A failed step gives
  // the same default result as one that found nothing to do.
  try {
    co_return co_await step(args...);
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  co_return Result();
}

// A failure of the first wait leaves before any service starts; the Try around this call in
// InitializeSDKs logs it.
Task<> StartRemotelyConfiguredServices() {
  co_await Steps().waitForFirstFetch();
  // Each on its own: a service that cannot start, as where no thread can be had, holds back no
  // other.
  Guarded([] { Call(Steps().initAds); });
  Guarded([] { Call(Steps().startStore); });
  Guarded([] { Call(Steps().initPurchases); });
  Guarded([] { Call(Steps().startCinematics); });
  Guarded([] { Call(Steps().initNotifications); });
}

}  // namespace

REGISTER_COMPONENT(GameManager);

TaskSource<bool>& GameManager::SplashSceneTCS() { return Global<ProcessState>().splashFinished; }

bool GameManager::ShouldOpenLaunchOffer(bool isRestoreReload, bool skipOffer, bool waited,
                                        bool homeIsActive) {
  // Home matters only if the gate waited, since the player may have moved on meanwhile: waited
  // with home inactive gives false, not waited with home inactive still gives true.
  return !isRestoreReload && !skipOffer && (!waited || homeIsActive);
}

// Nobody awaits this, so a failure that no step catches is logged and ends the boot.
Task<> GameManager::BootAsync() {
  Call(Steps().registerBoosterTutorials);
  co_await Steps().resolveAbandonedFailFlow();
  // Started before the home layout and awaited after it, so the two loads can overlap.
  const Task<> rewardFlightLayer = Steps().loadRewardFlightLayer();
  co_await Steps().loadHomeLayout();
  co_await rewardFlightLayer;
  co_await Steps().showHomeLayout();

  // The exchange returns the old value while setting the new one, so only the first boot of the
  // process gets false and takes the branch that starts everything.
  if (std::exchange(Global<ProcessState>().sdksInitialized, true)) {
    InitializeSceneBoundServices();
  } else {
    InitializeSDKs();
  }

  co_await SplashSceneTCS().GetTask();
  co_await UnloadSplashSceneAsync();
  co_await ShowBootPopupsAsync();
}

Task<> GameManager::ShowBootPopupsAsync() {
  int bootPopupCount = 0;
  if (co_await Try(Steps().tryShowEconomyNotice)) ++bootPopupCount;
  co_await Try(Steps().applyOwedTimedRewards);
  co_await Steps().runBoosterOpeningGift();
  // The scene may have been reloaded during the waits, so the manager must be checked before going
  // on; the same holds after the gate.
  if (!IsAlive()) co_return;

  const bool isRestoreReload = Call(Steps().consumeRestoreReload);
  // The callback holds a life handle and not this, so the gate can still ask after the manager is
  // destroyed.
  const LaunchGateResult gate =
      co_await Try(Steps().runWelcomeBackGate, [life = GetLife()] { return life.IsAlive(); });
  if (!IsAlive()) co_return;

  if (ShouldOpenLaunchOffer(isRestoreReload, gate.skipOffer, gate.waited,
                            Call(Steps().isHomeActive))) {
    if (co_await Try(Steps().tryShowFirstPurchaseOffer)) ++bootPopupCount;
  }
  // Guarded, so that a failing listener cannot keep OnGameLoaded from being raised.
  Guarded([&] { Call(Steps().notifyBootSequenceFinished, bootPopupCount); });
  OnGameLoaded();
}

Task<> GameManager::InitializeSDKs() {
  Guarded([] { Call(Steps().initAchievements); });
  Guarded([] { Call(Steps().initCrossPromo); });
  Guarded([] { Call(Steps().initInternetCheck); });
  Guarded([] { Call(Steps().initArena); });
  co_await Try(Steps().initCountdowns);
  co_await Try(AsyncFn<void()>(StartRemotelyConfiguredServices));
}

void GameManager::InitializeSceneBoundServices() {
  Guarded([] { Call(Steps().startCinematics); });
}

Task<> GameManager::UnloadSplashSceneAsync() {
  const Ref<Object> splash = FindScene(Scenes::kSplashName);
  // The loop below runs until the reference reads as empty, so no popup opens while the splash
  // still exists.
  Destroy(splash);
  while (splash) co_await NextFrame();
}

}  // namespace pondero
