#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

// A host and the UI around it at one moment.
struct StopScreenState {
  bool isHostAlive = false;
  bool isHostActiveLayout = false;
  bool isHostFocused = false;  // No popup is open over it.
  bool isHostTransitioning = false;
  bool isAppActive = false;
  bool isBlockingInternetPopupUp = false;
  bool isCloudRestorePending = false;
  Ref<Owner> activePopup;
  bool isActivePopupInternetPopup = false;
  Ref<Owner> activeLayout;
  bool isActiveLayoutFocused = false;

  bool IsFreeIgnoringHolds() const {
    return isHostAlive && isHostActiveLayout && isHostFocused && !isHostTransitioning &&
           isAppActive;
  }
};

// The screen that a stop's steps open over and come back to.
class IFlowStopHost {
 public:
  virtual ~IFlowStopHost() = default;

  virtual StopScreenState ReadScreen() = 0;
  virtual float UnscaledDeltaTime() = 0;
  virtual Task<> NextFrameAsync() = 0;
  virtual void SetInputLock(bool isLocked) = 0;
  virtual void SetBackBlock(bool isBlocked) = 0;
  virtual Task<> ReturnToScreenAsync() = 0;

  // Only the home screen has a level path and a Play button.
  virtual void PrepareLevelAdvance() {}
  virtual Task<> PlayLevelAdvanceAsync() { return {}; }
  virtual void ClearLevelAdvance() {}
  virtual void PlayPlayHighlight() {}
};

// Shared, because a running stop must still be able to ask a host whose layout has gone.
using FlowStopHostPtr = std::shared_ptr<IFlowStopHost>;

}  // namespace pondero
