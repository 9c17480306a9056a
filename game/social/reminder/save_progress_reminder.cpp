/*
 * Decides when to remind the player to link an account, and shows the sign-in popup for it. A won
 * main level arms its number in the bridge, and the flow step then offers the reminder at a
 * level-end stop or on a return home. Both ways ask the same IsDue rule, which works on the
 * counters that MarkShown stores in the settings. Starting a level disarms the reminder and frees
 * the level-end stop for a new claim.
 */
#include "game/social/reminder/save_progress_reminder.h"

#include "engine/base/date_time.h"
#include "engine/base/global.h"
#include "engine/storage/settings.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/social/signin/social_login_popup.h"
#include "game/social/signin/social_login_service.h"

namespace pondero {
namespace {

int TodayOfYear() { return DateTime::Now().DayOfYear(); }

struct BridgeState : Owner {
  // -1 means that no finished level is waiting for a reminder.
  int armedLevelNo = -1;
  std::shared_ptr<SaveProgressReminderFlowStopStep> step;
};

BridgeState& Bridge() { return Global<BridgeState>(); }

}  // namespace

// A negative lastShownLevelNo means never shown and skips the spacing rule. With PromoFirstLevel 5
// and PromoRepeatLevels 10, a reminder after level 5 blocks level 14 (14 - 5 = 9) and allows level
// 15, if the daily cap is not reached.
bool SaveProgressReminder::IsDue(const std::optional<SocialLoginConfig>& config,
                                 bool popupAvailable, bool isLinked, int completedLevelNo,
                                 int lastShownLevelNo, int shownToday) {
  return config && config->PromoEnabled && popupAvailable && !isLinked &&
         completedLevelNo >= config->PromoFirstLevel &&
         (lastShownLevelNo < 0 ||
          completedLevelNo - lastShownLevelNo >= config->PromoRepeatLevels) &&
         shownToday < config->PromoDailyCap;
}

bool SaveProgressReminder::ShouldShow(int completedLevelNo) {
  return IsDue(SocialLoginConfigs::ConfigOrOff(), SocialLoginAvailability::IsAvailable(),
               SocialLoginService::IsLinked(), completedLevelNo, Settings::GetInt(LastLevelKey, -1),
               TodayCount());
}

int SaveProgressReminder::TodayCount() {
  // Days of the year start at 1, so the default of -1 matches none and an unset day counts as 0
  // shown.
  return Settings::GetInt(DayKey, -1) == TodayOfYear() ? Settings::GetInt(CountKey) : 0;
}

void SaveProgressReminder::MarkShown(int completedLevelNo) {
  // Read before DayKey is overwritten: with 2 shown yesterday this gives 0 and 1 is stored, while
  // reading it afterwards would give 2 and store 3.
  const int shown = TodayCount();
  Settings::SetInt(LastLevelKey, completedLevelNo);
  Settings::SetInt(DayKey, TodayOfYear());
  Settings::SetInt(CountKey, shown + 1);
  Settings::Flush();
}

SaveProgressReminderFlowStopStep::SaveProgressReminderFlowStopStep(
    IsDueFn isDue, ShowFn show, std::function<int()> armedLevelNo, std::function<void()> disarm)
    : _isDue(std::move(isDue)),
      _show(std::move(show)),
      _armedLevelNo(std::move(armedLevelNo)),
      _disarm(std::move(disarm)) {
  // The members are tested because the parameters have been moved from.
  if (!_isDue) throw ArgumentError("isDue");
  if (!_show) throw ArgumentError("show");
  if (!_armedLevelNo) throw ArgumentError("armedLevelNo");
  if (!_disarm) throw ArgumentError("disarm");
}

std::shared_ptr<SaveProgressReminderFlowStopStep>
SaveProgressReminderFlowStopStep::CreateDefault() {
  return std::make_shared<SaveProgressReminderFlowStopStep>(
      SaveProgressReminder::ShouldShow, ShowReminderAsync, SaveProgressReminderBridge::ArmedLevelNo,
      SaveProgressReminderBridge::Disarm);
}

// The first stop to ask claims the level end, and stops with another id are refused until
// ResetLevelEndStop.
bool SaveProgressReminderFlowStopStep::IsArmStop(const FlowStopContext& context) {
  if (!_armStop) _armStop = context.stopId;
  return *_armStop == context.stopId;
}

Task<bool> SaveProgressReminderFlowStopStep::HasSomethingToShowAsync(FlowStopContext context,
                                                                     CancellationToken) {
  if (context.host == FlowStopHostKind::LevelEnd) {
    const int armed = _armedLevelNo();
    // The order matters: with nothing armed, IsArmStop is not reached and the stop claims nothing.
    co_return armed >= 0 && IsArmStop(context) && _isDue(armed);
  }
  // The level reached is the one to play next, so reaching 12 asks about completed level 11.
  co_return context.isHomeReturnActive&& _isDue(context.reachedLevelNo - 1);
}

Task<bool> SaveProgressReminderFlowStopStep::ShowAsync(FlowStopContext context,
                                                       CancellationToken token) {
  if (context.host != FlowStopHostKind::LevelEnd)
    co_return co_await _show(context.reachedLevelNo - 1, token);
  const int armed = _armedLevelNo();
  if (armed < 0 || !IsArmStop(context)) co_return false;
  // Disarmed before the wait, so another call while the popup is up finds -1 and shows nothing.
  _disarm();
  co_return co_await _show(armed, token);
}

Task<bool> SaveProgressReminderFlowStopStep::ShowReminderAsync(int completedLevelNo,
                                                               CancellationToken token) {
  const Ref<SocialLoginPopup> popup = co_await UIManager::GetUIAsync<SocialLoginPopup>();
  if (!popup || token.IsCancelled()) co_return false;
  // Counted only once the popup is there and the token not cancelled, but before it is shown, so
  // the count does not depend on how the popup ends.
  SaveProgressReminder::MarkShown(completedLevelNo);
  co_await popup->ShowAsReminderAsync();
  co_return true;
}

void SaveProgressReminderBridge::Init() {
  BridgeState& bridge = Bridge();
  bridge.armedLevelNo = -1;
  // Created before the handlers below are attached, since they use the step without a null check.
  bridge.step = SaveProgressReminderFlowStopStep::CreateDefault();
  bridge.On(LevelManager::OnLevelStarted, [] {
    Disarm();
    Bridge().step->ResetLevelEndStop();
  });
  bridge.On(LevelManager::OnLevelFinished, [](int levelNo, LevelFinishStatus status) {
    // Lost levels and other level types arm nothing.
    if (status != LevelFinishStatus::Success || LevelManager::CurrentLevelType() != LevelType::Main)
      return;
    Bridge().armedLevelNo = levelNo;
    Bridge().step->ResetLevelEndStop();
  });
  FlowStop::Register(bridge.step);
}

int SaveProgressReminderBridge::ArmedLevelNo() { return Bridge().armedLevelNo; }
void SaveProgressReminderBridge::Disarm() { Bridge().armedLevelNo = -1; }

}  // namespace pondero
