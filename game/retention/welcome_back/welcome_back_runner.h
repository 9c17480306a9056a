#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "game/retention/welcome_back/welcome_back_service.h"

namespace pondero {

// Finishes the evaluations that outlast the launch gate, opens one at each return to the game,
// retries a stalled one every half minute, and asks for a home stop once a gift is ready.
class WelcomeBackRunner final : public Component {
 public:
  static constexpr double TRIGGER_INTERVAL_SECONDS = 30.0;

  // Before the first scene.
  static void Init();
  void Configure(std::function<WelcomeBackService&()> service,
                 std::function<double()> unscaledTime);

  static void CompletePending(WelcomeBackService& service);
  void Tick();
  void HandleApplicationPause(bool isPaused);

  void OnStart() override;
  void Update() override { Tick(); }
  void OnPause(bool paused) override { HandleApplicationPause(paused); }

 private:
  std::function<WelcomeBackService&()> _service;
  std::function<double()> _unscaledTime;
  std::optional<double> _nextRetryTime;
  bool _wasHolding = false;
  bool _wasPaused = false;
};

}  // namespace pondero
