#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Exists while QA logging is on, and reports a heartbeat each minute, and pauses and resumes.
class QaMonitor final : public Component {
 public:
  static constexpr float HeartbeatIntervalSeconds = 60;

  static void SetEnabled(bool enabled);

  void Update() override;
  void OnPause(bool paused) override;

 private:
  struct Window {
    float seconds = 0;
    int frames = 0;
  };

  Window _window;
  std::optional<DateTime> _pausedAt;
};

}  // namespace pondero
