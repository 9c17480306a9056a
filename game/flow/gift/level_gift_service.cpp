/*
 * Moves the gift through its stored states: None becomes Earned on the configured level, and
 * Earned becomes Claimed on payment. The state is read from the store each time, while the only
 * thing kept in memory is whether a wait for the hold's end is running.
 */
#include "game/flow/gift/level_gift_service.h"

#include "engine/base/ref.h"
#include "engine/base/required.h"

namespace pondero {

LevelGiftService::LevelGiftService(Collaborators collaborators) : _with(std::move(collaborators)) {
  Required(_with.config, "config");
  Required(_with.store, "store");
  Required(_with.levelType, "levelType");
  Required(_with.isProgressHeld, "isProgressHeld");
  Required(_with.addBulb, "addBulb");
  Required(_with.requestStop, "requestStop");
  Required(_with.whenHoldEnds, "whenHoldEnds");
}

void LevelGiftService::OnLevelCompletedFirstTime(int levelNo) {
  if (!LevelGiftRules::ShouldEarn(_with.config(), _with.store->Read(), _with.levelType(), levelNo))
    return;
  // Stored before the stop is requested, because the stop step looks for the Earned state.
  _with.store->Write(LevelGiftState::Earned);
  _with.store->Save();
  _with.requestStop();
}

bool LevelGiftService::IsDue() {
  if (!IsWaitingToBeClaimed()) return false;
  if (!_with.isProgressHeld()) return true;
  // However often this is asked during one hold, only the first call starts a wait.
  if (!std::exchange(_isWaitingForHoldEnd, true)) {
    _with.whenHoldEnds([self = Ref(this)] {
      if (self) self->OnHoldEnded();
    });
  }
  return false;
}

bool LevelGiftService::Claim(int amount) {
  // A second claim finds Claimed here and pays nothing.
  if (amount < 1 || _with.store->Read() != LevelGiftState::Earned) return false;
  // The credit saves, so the state and the balance reach storage together.
  _with.store->Write(LevelGiftState::Claimed);
  _with.addBulb(amount, "level_gift");
  return true;
}

void LevelGiftService::WithdrawOnCloudRestore(ILevelGiftStore& store) {
  // A claimed gift stays claimed, so restored progress cannot earn it again.
  if (store.Read() != LevelGiftState::Earned) return;
  store.Write(LevelGiftState::None);
  Log::Info(
      "[LevelGift] Earned gift withdrawn; the cloud restore replaced the progress it was earned "
      "on.");
}

bool LevelGiftService::IsWaitingToBeClaimed() const {
  // Passes false for the hold on purpose, to learn whether the gift would be due without one.
  return LevelGiftRules::IsDue(_with.config(), _with.store->Read(), false);
}

void LevelGiftService::OnHoldEnded() {
  // Cleared first, so that a hold which begins later can be waited for again.
  _isWaitingForHoldEnd = false;
  if (IsWaitingToBeClaimed()) _with.requestStop();
}

}  // namespace pondero
