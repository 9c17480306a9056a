/*
 * Writes the time left to a target and works out when the text must next change, so Update only
 * compares clocks until then. Refresh ends by raising Ticked, and a handler may set a new target
 * from inside it.
 */
#include "game/arena/ui/countdown_view.h"

#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/arena/ui/arena_format.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaCountdownView);

void ZibboArenaCountdownView::SetTarget(std::optional<DateTime> targetUtc) {
  _targetUtc = targetUtc;
  Refresh();
}

void ZibboArenaCountdownView::Refresh() {
  const DateTime now = ZibboArenaRuntime::Clock()->UtcNow();
  if (textRoot) textRoot->SetActive(_targetUtc.has_value());
  if (_targetUtc) text->SetText(ZibboArenaCountdown::Format(now, *_targetUtc));
  _nextRefreshTime =
      Time::Unscaled() + ZibboArenaCountdown::NextRefreshDelay(now, _targetUtc).TotalSeconds();
  RaiseTicked();
}

void ZibboArenaCountdownView::Update() {
  if (Time::Unscaled() >= _nextRefreshTime) Refresh();
}

// A handler that refreshes the view again is not heard a second time.
void ZibboArenaCountdownView::RaiseTicked() {
  if (_isRaisingTicked) return;
  _isRaisingTicked = true;
  // The flag is cleared even when a handler throws; left set, it would silence later ticks.
  const ScopeExit clear([this] { _isRaisingTicked = false; });
  Ticked();
}

}  // namespace pondero
