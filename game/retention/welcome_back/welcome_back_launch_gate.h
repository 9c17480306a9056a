#pragma once

#include <functional>

#include "game/core/boot/boot_steps.h"
#include "game/retention/welcome_back/welcome_back_service.h"

namespace pondero {

// Holds the launch for up to three seconds, so that a gift decided meanwhile is known before the
// first-purchase offer would open.
class WelcomeBackLaunchGate {
 public:
  static constexpr double LAUNCH_WAIT_SECONDS = 3.0;

  WelcomeBackLaunchGate(WelcomeBackService* service, std::function<double()> unscaledTime,
                        AsyncFn<void()> nextFrameAsync, std::function<bool()> isAlive);

  static Task<LaunchGateResult> RunDefaultAsync(std::function<bool()> isAlive);
  Task<LaunchGateResult> RunAsync();

 private:
  WelcomeBackService* _service;
  std::function<double()> _unscaledTime;
  AsyncFn<void()> _nextFrameAsync;
  std::function<bool()> _isAlive;
};

}  // namespace pondero
