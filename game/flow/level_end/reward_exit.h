#pragma once

#include <memory>
#include <string_view>

#include "game/flow/exit/level_exit.h"

namespace pondero {

// What the reward rules do to the level-end screen and the rest of the game.
class ILevelEndRewardEffects {
 public:
  virtual ~ILevelEndRewardEffects() = default;

  virtual int BaseAmount() = 0;
  virtual int AdMultiplier() = 0;
  virtual bool IsExiting() = 0;
  virtual void Grant(int amount, std::string_view source) = 0;
  // True when the player earned the ad's reward.
  virtual Task<bool> ShowRewardedAdAsync() = 0;
  virtual void ReportAdReward(int multiplier, int amount) = 0;

  // The first two lock the success buttons, and the third opens them again.
  virtual void LockForAd() = 0;
  virtual void BeginExit() = 0;
  virtual void Reopen() = 0;

  virtual Task<> FlyToLevelEndCounterAsync(int amount, bool isWithAd) = 0;
  virtual void HoldForHome(int amount) = 0;
  virtual void ReleaseHeld() = 0;

  virtual Task<bool> ShowThroughCoverAsync(AsyncFn<bool()> changeAsync) = 0;
  virtual Task<LevelExitResult> ContinueUnlessLevelEndStopTookOverAsync(
      FlowStopExitDestination destination, AsyncFn<bool()> continueAsync) = 0;
  virtual Task<bool> StartNextLevelAsync() = 0;
  virtual Task<bool> ReturnHomeAsync() = 0;
  virtual Task<LevelExitResult> ExitAsync(FlowStopReason reason, bool returnsHome,
                                          LevelExitFlow::Route routeFalseAsync,
                                          std::function<void()> onBegin,
                                          LevelExitFlow::ShowHomeThrough showHomeThrough) = 0;
};

// The ways off a won level. Whichever the player takes, one reward is credited, once; its bulbs fly
// on the level end, or on the home screen if that is where the exit leads.
class LevelEndRewardExit final : public Owner {
 public:
  explicit LevelEndRewardExit(std::shared_ptr<ILevelEndRewardEffects> effects);

  bool IsClaimed() const { return _claimedAmount > 0; }
  // For each new level.
  void Reset();

  Task<LevelExitResult> ChooseBaseAsync(bool returnsHome);
  Task<LevelExitResult> ChooseAdAsync(bool returnsHome);
  // Credits the base reward too, but flies nothing.
  Task<LevelExitResult> ExitToHomeAsync(bool returnsHome);

 private:
  Task<bool> TryEarnAdRewardAsync();
  Task<bool> ShowRewardedAdAsync();
  Task<LevelExitResult> ExitAsync(bool returnsHome, int amountToClaim,
                                  FlowStopExitDestination destination);
  bool TryClaim(int amount, bool isWithAd);
  int TakeUnshownReward();

  std::shared_ptr<ILevelEndRewardEffects> _effects;
  int _claimedAmount = 0;
  bool _isClaimedWithAd = false, _isRewardShown = false, _isAdShowing = false;
};

}  // namespace pondero
