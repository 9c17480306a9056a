#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"

// What advertising needs to know of the game above it.
namespace pondero {

class IAdLevels {
 public:
  virtual ~IAdLevels() = default;

  Event<int> onLevelStarted;  // with the level number

  // Zero while there is no level manager, which rules out every paced ad.
  virtual int ReachedMainLevel() const { return 0; }
  virtual int CurrentLevelNo() const { return 0; }
  virtual std::string CurrentLevelID() const { return {}; }
  virtual bool IsDailyLevel() const { return false; }
};

class IAdPurchases {
 public:
  virtual ~IAdPurchases() = default;

  Event<> onAdFreeStarted;

  virtual bool IsAdsRemoved() const { return false; }
  virtual bool IsTimedAdFreeActive() const { return false; }
  virtual int BulbCount() const { return 0; }
};

class IAdAudio {
 public:
  virtual ~IAdAudio() = default;

  // For the length of an ad. It must not touch the player's own music setting.
  virtual void SetMusicSilenced(bool isSilenced) {}
};

}  // namespace pondero
