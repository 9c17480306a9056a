#pragma once

#include <optional>

#include "game/core/services/level_identity.h"

// What the economy asks of the features above it. app/wiring/economy.cpp connects them.
namespace pondero {

class IEconomyLevels {
 public:
  virtual ~IEconomyLevels() = default;
  // Nothing while there is no level manager.
  virtual std::optional<int> ReachedMainLevelNo() { return {}; }
  virtual LevelType CurrentLevelType() { return LevelType::Main; }
  // In the series of the current level.
  virtual int HighestCompletedLevelNo() { return 0; }
  virtual void UnlockAllHintsForCurrentLevel() {}
};

class IPurchaseEffects {
 public:
  virtual ~IPurchaseEffects() = default;
  // From the middle of the screen to the counter.
  virtual void FlyBulbs(int amount) {}
};

class ILevelGiftRestore {
 public:
  virtual ~ILevelGiftRestore() = default;
  virtual void WithdrawOnCloudRestore() {}
};

// Tells the cloud save that it has something new to upload.
class IProgressChanges {
 public:
  virtual ~IProgressChanges() = default;
  virtual void NotifyProgressChanged() {}
};

}  // namespace pondero
