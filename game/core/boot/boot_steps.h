#pragma once

#include <functional>

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

// What the returning-player gate did before the launch offer.
struct LaunchGateResult {
  bool skipOffer = false;
  bool waited = false;
};

// What GameManager asks of the features above it, in the order it asks. app/wiring fills these in
// through Global<BootSteps>(); a step left empty is skipped.
struct BootSteps {
  // Each time the game scene loads, under the splash.
  std::function<void()> registerBoosterTutorials;
  AsyncFn<void()> resolveAbandonedFailFlow;
  AsyncFn<void()> loadRewardFlightLayer;
  AsyncFn<void()> loadHomeLayout;
  AsyncFn<void()> showHomeLayout;

  // Once a process, alongside the rest of the boot.
  std::function<void()> initAchievements;
  std::function<void()> initCrossPromo;
  std::function<void()> initInternetCheck;
  std::function<void()> initArena;
  AsyncFn<void()> initCountdowns;
  // These six are one block: a failure skips what follows it.
  AsyncFn<void()> waitForFirstFetch;
  std::function<void()> initAds;
  std::function<void()> startStore;
  std::function<void()> initPurchases;
  std::function<void()> startCinematics;  // Again whenever the game scene is reloaded.
  std::function<void()> initNotifications;

  // Each time the game scene loads, once the splash has gone. "Try" steps tell if a popup showed.
  AsyncFn<bool()> tryShowEconomyNotice;
  AsyncFn<void()> applyOwedTimedRewards;
  AsyncFn<void()> runBoosterOpeningGift;
  std::function<bool()> consumeRestoreReload;
  AsyncFn<LaunchGateResult(std::function<bool()> isAlive)> runWelcomeBackGate;
  std::function<bool()> isHomeActive;
  AsyncFn<bool()> tryShowFirstPurchaseOffer;
  std::function<void(int bootPopupCount)> notifyBootSequenceFinished;
};

}  // namespace pondero
