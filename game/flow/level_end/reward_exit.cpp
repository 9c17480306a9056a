/*
 * Decides what a won level pays, when it is credited and where its bulbs fly. The public choices
 * all end in the private ExitAsync, whose onBegin claims the reward and picks the flight before
 * the route runs. TryClaim pays once between two Resets and TakeUnshownReward hands out the amount
 * once, so an exit that fails and is tried again neither pays nor flies twice. The effects object
 * does all the outside work.
 */
#include "game/flow/level_end/reward_exit.h"

#include "engine/base/required.h"
#include "engine/base/scope_exit.h"
#include "game/economy/amounts.h"

namespace pondero {

LevelEndRewardExit::LevelEndRewardExit(std::shared_ptr<ILevelEndRewardEffects> effects)
    : _effects(Required(std::move(effects), "effects")) {}

// Leaves _isAdShowing alone, since the guard in ShowRewardedAdAsync clears it when the ad ends.
void LevelEndRewardExit::Reset() {
  _claimedAmount = 0;
  _isClaimedWithAd = false;
  _isRewardShown = false;
}

Task<LevelExitResult> LevelEndRewardExit::ChooseBaseAsync(bool returnsHome) {
  return ExitAsync(returnsHome, _effects->BaseAmount(), FlowStopExitDestination::StartsLevel);
}

Task<LevelExitResult> LevelEndRewardExit::ExitToHomeAsync(bool returnsHome) {
  return ExitAsync(returnsHome, _effects->BaseAmount(), FlowStopExitDestination::Home);
}

Task<LevelExitResult> LevelEndRewardExit::ChooseAdAsync(bool returnsHome) {
  if (_isAdShowing || _effects->IsExiting()) co_return LevelExitResult::Ignored;
  // A claim survives an exit that left the player here, so a second press goes on without another
  // ad.
  if (!IsClaimed() && !co_await TryEarnAdRewardAsync()) co_return LevelExitResult::StayedOnLevelEnd;
  // Passes 0 because the reward is already claimed; TryClaim refuses amounts below 1.
  co_return co_await ExitAsync(returnsHome, 0, FlowStopExitDestination::StartsLevel);
}

Task<bool> LevelEndRewardExit::TryEarnAdRewardAsync() {
  _effects->LockForAd();
  bool isEarned = false;
  // Covers an unearned ad and an exception. After an earned ad the buttons stay locked, because
  // the exit follows directly.
  const ScopeExit reopen([&] {
    if (!isEarned) _effects->Reopen();
  });
  if (!co_await ShowRewardedAdAsync()) co_return false;

  const int multiplier = _effects->AdMultiplier();
  // A base of 20 with a multiplier of 3 grants 60, the same product the panel shows on the ad
  // button.
  const int amount = SaturatingMultiply(multiplier, _effects->BaseAmount());
  if (TryClaim(amount, true)) _effects->ReportAdReward(multiplier, amount);
  co_return isEarned = true;
}

Task<bool> LevelEndRewardExit::ShowRewardedAdAsync() {
  _isAdShowing = true;
  // The guard clears the flag even if the ad throws; otherwise each later choice would be ignored.
  const ScopeExit ended([this] { _isAdShowing = false; });
  co_return co_await _effects->ShowRewardedAdAsync();
}

Task<LevelExitResult> LevelEndRewardExit::ExitAsync(bool returnsHome, int amountToClaim,
                                                    FlowStopExitDestination destination) {
  if (_isAdShowing) co_return LevelExitResult::Ignored;
  const bool leadsOn = destination == FlowStopExitDestination::StartsLevel;
  int levelEndFlight = 0;

  // Claims first, then picks the flight. With 20 claimed and the next level as destination,
  // returnsHome holds the 20 for the home screen; otherwise levelEndFlight becomes 20. With Home
  // as destination, the 20 is credited but doesn't fly.
  const auto onBegin = [&] {
    _effects->BeginExit();
    TryClaim(amountToClaim, false);
    // Taken before the early return, so a reward credited on the way home also counts as shown.
    const int amount = TakeUnshownReward();
    if (amount < 1 || !leadsOn) return;
    if (returnsHome) {
      _effects->HoldForHome(amount);
    } else {
      levelEndFlight = amount;
    }
  };
  const auto leave = [&] {
    return _effects->ShowThroughCoverAsync(
        [&] { return leadsOn ? _effects->StartNextLevelAsync() : _effects->ReturnHomeAsync(); });
  };
  const auto directRoute = [&]() -> Task<LevelExitResult> {
    if (levelEndFlight > 0)
      co_await _effects->FlyToLevelEndCounterAsync(levelEndFlight, _isClaimedWithAd);
    co_return co_await _effects->ContinueUnlessLevelEndStopTookOverAsync(destination, leave);
  };
  const auto showHomeThrough = [&](AsyncFn<> showHomeAsync) -> Task<> {
    co_await _effects->ShowThroughCoverAsync([&]() -> Task<bool> {
      co_await showHomeAsync();
      co_return true;
    });
  };

  // A failure leaves the player here too.
  LevelExitResult result = LevelExitResult::StayedOnLevelEnd;
  const ScopeExit reopen([&] {
    if (result == LevelExitResult::StayedOnLevelEnd) _effects->Reopen();
  });
  result = co_await _effects->ExitAsync(FlowStopReason::Win, returnsHome, directRoute, onBegin,
                                        showHomeThrough);
  co_return result;
}

bool LevelEndRewardExit::TryClaim(int amount, bool isWithAd) {
  if (amount < 1 || IsClaimed()) return false;
  // Granted before the claim is recorded, so a grant that throws leaves the reward unclaimed.
  _effects->Grant(amount, isWithAd ? "level_end_ad" : "level_end");
  _claimedAmount = amount;
  _isClaimedWithAd = isWithAd;
  return true;
}

int LevelEndRewardExit::TakeUnshownReward() {
  if (!IsClaimed() || _isRewardShown) return 0;
  _isRewardShown = true;
  return _claimedAmount;
}

}  // namespace pondero
