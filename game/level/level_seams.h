#pragma once

#include <functional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/seam.h"
#include "engine/scene/forward.h"
#include "game/libs/prelude.h"

// What the level framework asks of the features around it. app/wiring connects them.
namespace pondero {

class IGameplayHud;

class ILevelEconomy {
 public:
  virtual ~ILevelEconomy() = default;
  virtual int BulbCount() { return 0; }
  virtual int LifeCount() { return 0; }
  virtual void GrantDueLives() {}
  virtual bool HasLives() { return true; }
  virtual void LoseLife() {}
  virtual bool IsEternalLifeActive() { return false; }
  // Notes whether ad-free time is running as a level starts.
  virtual void CaptureLevelStart() {}
  virtual Task<> TryShowDefaultOffer() { return {}; }
};

class ILevelAds {
 public:
  virtual ~ILevelAds() = default;
  virtual void ShowBanner() {}
  // Hides the banner for a while, and says whether it was wanted: ShowBanner brings it back.
  virtual bool PutBannerAway() { return false; }
  virtual Task<bool> ShowInterstitialAsync(std::string placement) { return {}; }
  virtual bool BetweenStagesEnabled() { return false; }
  virtual bool OnRestartEnabled() { return false; }
};

struct OutOfLivesActions {
  AsyncFn<> onClose, onRefill, onFree;
};

class ILevelScreens {
 public:
  virtual ~ILevelScreens() = default;
  virtual Task<Ref<IGameplayHud>> GetHudAsync() { return {}; }
  virtual Task<> ShowHomeAsync() { return {}; }
  virtual Task<> ShowEndOfContentAsync() { return {}; }
  virtual Task<> ShowOutOfLivesAsync(OutOfLivesActions actions, std::string source) { return {}; }
  virtual Task<> ShowNoInternetAsync(std::string description) { return {}; }
  // A level came damaged from its server: it could not be fetched, though the network is there.
  virtual Task<> ShowLevelNotFetchedAsync(std::string description) { return {}; }
  // Each of these shows only when its own conditions hold.
  virtual Task<> TryShowFailSystemInfo() { return {}; }
  virtual Task<> TryShowPreNotification(int levelNo) { return {}; }
  virtual Task<> TryShowRateUs(int levelNo) { return {}; }
};

// Where the player was when the last token went.
struct LevelLoss {
  int levelNo = 0;
  std::string levelId;
  int stageNo = 0;
  int mistakeCount = 0;
  std::string source;
};

class ILevelFlow {
 public:
  virtual ~ILevelFlow() = default;
  // Offers to continue, and ends after the action that the player chose.
  virtual Task<> ShowFailFlowAsync(LevelLoss loss, AsyncFn<> onContinue, AsyncFn<> onFail) {
    return onFail();
  }
  // Between these two, a killed game counts as having given up.
  virtual Task<> BeginTrackingAsync(LevelLoss loss) { return {}; }
  virtual void EndTracking() {}
  virtual bool ReturnsHomeNow() { return false; }
  // Leaves the level end after a loss: by the home route, or else by `otherRoute`.
  virtual Task<> ExitAfterLossAsync(bool returnsHome, AsyncFn<> otherRoute) { return otherRoute(); }
};

class ILevelTutorials {
 public:
  virtual ~ILevelTutorials() = default;
  virtual Task<> RunAtLevelStartAsync(std::function<bool()> isStillPlaying) { return {}; }
};

class ILevelQuest {
 public:
  virtual ~ILevelQuest() = default;
  virtual Task<> SubmitContinueUsedAsync() { return {}; }
};

// Who else is told of a won level.
class ILevelWinReports {
 public:
  virtual ~ILevelWinReports() = default;
  virtual Task<> SendLevelCompleteAsync(int levelNo) { return {}; }
  virtual void SendLevelCompleteEvents(int levelNo) {}
};

enum class CinematicType { Intro = 0, Outro = 1 };

class ILevelCinematics {
 public:
  virtual ~ILevelCinematics() = default;
  virtual bool IsCinematicCached(const std::string& levelId, CinematicType type) { return false; }
  virtual Task<bool> PrepareCinematicAsync(std::string levelId, CinematicType type) { return {}; }
  virtual Task<bool> PlayPreparedCinematicAsync() { return {}; }
  virtual void SetCinematicDisplay(const Ref<Object>& display) {}
  virtual void SkipCurrentCinematic() {}
  virtual bool IsCinematicPlaying() { return false; }
};

}  // namespace pondero
