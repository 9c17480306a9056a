#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"

namespace engine {
class Rect;
}

// What the flows between levels ask of the features above them. app/wiring connects them.
namespace pondero {

class PopupBase;

class IShopScreen {
 public:
  virtual ~IShopScreen() = default;
  // Ends once the shop is showing. The callback runs when the player leaves it.
  virtual Task<> OpenAsync(std::string source, AsyncFn<> onBack) { return onBack(); }
};

// Bulbs that have already been credited, on their way to a counter. The tasks end as they land.
class IBulbFlights {
 public:
  virtual ~IBulbFlights() = default;
  virtual Task<> FlyFrom(const Ref<Rect>& source, int amount) { return {}; }
  virtual Task<> BurstFrom(const Ref<Rect>& source, int amount) { return {}; }
  // With the amount written beside them.
  virtual Task<> FlyFromScreenCenter(int amount) { return {}; }
  // Counters leave pending bulbs out.
  virtual void AddPending(int amount) {}
  virtual void ReleasePending(int amount) {}
};

class IInternetPopup {
 public:
  virtual ~IInternetPopup() = default;
  virtual bool IsBlockingPopupUp() { return false; }
  virtual bool IsInternetPopup(const Ref<PopupBase>& popup) { return false; }
};

class ICloudProgress {
 public:
  virtual ~ICloudProgress() = default;
  // The game is about to be reloaded with restored progress.
  virtual bool IsRestorePending() { return false; }
  virtual bool IsSignInBusy() { return false; }
  virtual bool SyncHoldsProgress() { return false; }
};

}  // namespace pondero
