#pragma once

#include <functional>

#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class ZibboArenaProfileGateState {
  Ready = 0,
  EditorShown = 1,
  BlockedByUnavailableProfile = 2
};

// The player-profile gate in front of the board: a complete profile passes, an incomplete one
// opens the editor, an unreadable one shows the no-internet popup. The cloud feature answers it
// through app/wiring; unwired, every profile counts as complete.
class IZibboArenaProfileGate {
 public:
  virtual ~IZibboArenaProfileGate() = default;
  virtual Task<ZibboArenaProfileGateState> RequireCompletedProfileAsync(
      std::function<void()> onSaved, std::function<void()> onClosedWithoutSaving) {
    return CompletedTask(ZibboArenaProfileGateState::Ready);
  }
  virtual Task<bool> CanReadNamedProfileAsync(CancellationToken token) {
    return CompletedTask(true);
  }
};

}  // namespace pondero
