/*
 * Measures the frame rate and the length of pauses while its component exists, and passes both to
 * the collector.
 */
#include "game/qa/log/qa_monitor.h"

#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "game/qa/log/tarvo_logging_collector.h"

namespace pondero {

REGISTER_COMPONENT(QaMonitor);

void QaMonitor::SetEnabled(bool enabled) {
  Ref<QaMonitor>& instance = Global<Ref<QaMonitor>>();
  // Repeated calls are harmless: the reference is emptied as the component is destroyed, and a
  // second enable finds it set.
  if (!enabled) {
    Destroy(std::exchange(instance, {}));
  } else if (!instance) {
    instance = Object::Create("TarvoQaMonitor", PersistentScene())->Add<QaMonitor>();
  }
}

void QaMonitor::Update() {
  _window.seconds += Time::UnscaledDelta();
  ++_window.frames;
  if (_window.seconds < HeartbeatIntervalSeconds) return;
  // Divides by the time really passed, not by the nominal minute: 3000 frames in 60 seconds give
  // 50.
  const auto [seconds, frames] = std::exchange(_window, {});
  TarvoLoggingCollector::Instance().LogHeartbeat(frames / seconds);
}

void QaMonitor::OnPause(bool paused) {
  if (paused) {
    _pausedAt = DateTime::UtcNow();
    // A resume without a recorded pause is ignored.
    TarvoLoggingCollector::Instance().LogAppPaused();
  } else if (const std::optional<DateTime> since = std::exchange(_pausedAt, {})) {
    TarvoLoggingCollector::Instance().LogAppResumed((DateTime::UtcNow() - *since).TotalSeconds());
    // Starts a new window, so frames from before the pause do not mix with those after it.
    _window = {};
  }
}

}  // namespace pondero
