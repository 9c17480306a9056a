#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Drives the one connection monitor on unscaled time, while it is enabled.
class InternetCheckRunner final : public Component {
 public:
  // May stop the runner, and the tick with it.
  std::function<void()> OnBeforeTick;

  static Ref<InternetCheckRunner> EnsureExists();
  static bool IsRunning();
  static void SetInterval(float intervalSeconds);
  static void SetRunning(bool isRunning);

  int ExecutionOrder() const override { return -100; }
  void OnEnable() override { _elapsedSeconds = 0; }
  void Update() override;
  void OnPause(bool paused) override;

 private:
  float _elapsedSeconds = 0;
  float _intervalSeconds = 3;
};

}  // namespace pondero
