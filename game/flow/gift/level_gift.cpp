/*
 * Connects the gift service to the running game and to the home screen's flow stops. Completing a
 * level for the first time reaches the service, which may record the gift and request a stop. The
 * stop step then asks the service whether the gift is due and shows the popup.
 */
#include "game/flow/gift/level_gift.h"

#include "engine/async/wait.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/flow/flow_seams.h"
#include "game/flow/gift/level_gift_popup.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

// Checks the hold again until it is over, then calls back once.
Task<> WaitForHoldEndAsync(std::function<void()> callback) {
  co_await WaitUntil([] { return !LevelGift::IsProgressHeld(); });
  callback();
}

struct GameGift : LevelGiftService {
  GameGift()
      : LevelGiftService({.config = &LevelGiftConfigs::Config,
                          .store = std::make_shared<PlayerPrefsLevelGiftStore>(),
                          .levelType = &LevelManager::CurrentLevelType,
                          .isProgressHeld = &LevelGift::IsProgressHeld,
                          .addBulb =
                              [](int amount, std::string_view source) {
                                GameServices::Get<EconomyManager>().AddBulb(amount, source);
                              },
                          .requestStop = &FlowStop::RequestDeferredStop,
                          .whenHoldEnds = &WaitForHoldEndAsync}) {}
};

}  // namespace

LevelGiftService& LevelGift::Service() { return Global<GameGift>(); }

// Any one of the three cloud conditions is enough to hold the gift back.
bool LevelGift::IsProgressHeld() {
  ICloudProgress& cloud = Seam<ICloudProgress>();
  return cloud.IsSignInBusy() || cloud.IsRestorePending() || cloud.SyncHoldsProgress();
}

void LevelGift::SubscribeToFirstCompletions() {
  // Without this, a repeated call would handle each completion twice.
  LevelManager::OnLevelCompletedFirstTime.Unsubscribe(Service());
  Service().On(LevelManager::OnLevelCompletedFirstTime,
               [](int levelNo) { Service().OnLevelCompletedFirstTime(levelNo); });
}

Task<bool> LevelGiftFlowStopStep::HasSomethingToShowAsync(FlowStopContext, CancellationToken) {
  // Asking has an effect: if only a hold keeps the gift back, IsDue arranges a new stop for when
  // it ends.
  co_return LevelGift::Service().IsDue();
}

Task<bool> LevelGiftFlowStopStep::ShowAsync(FlowStopContext, CancellationToken token) {
  // Asked again because a hold may have begun, or the gift may have been claimed, since the step
  // was found to have something to show.
  if (token.IsCancelled() || !LevelGift::Service().IsDue()) co_return false;
  co_return co_await LevelGiftPopup::ShowAsync(token);
}

}  // namespace pondero
