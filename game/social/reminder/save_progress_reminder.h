#pragma once

#include <functional>
#include <optional>

#include "game/flow/stops/flow_stop_step.h"
#include "game/social/signin/social_login_configs.h"

namespace pondero {

// Reminds a player who has not linked an account, now and then after a won level, that they can
// save their progress: the sign-in popup opens with the reminder's title.
namespace SaveProgressReminder {
inline constexpr const char* LastLevelKey = "social_login_reminder_last_level";
inline constexpr const char* DayKey = "social_login_reminder_day";
inline constexpr const char* CountKey = "social_login_reminder_count";

bool ShouldShow(int completedLevelNo);
bool IsDue(const std::optional<SocialLoginConfig>& config, bool popupAvailable, bool isLinked,
           int completedLevelNo, int lastShownLevelNo, int shownToday);
// Showings on this day of the year; the year itself is not kept.
int TodayCount();
void MarkShown(int completedLevelNo);
}  // namespace SaveProgressReminder

class SaveProgressReminderFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr auto STEP_ID = "save_progress_reminder";
  using IsDueFn = std::function<bool(int)>;
  using ShowFn = std::function<Task<bool>(int, CancellationToken)>;

  // All four are required.
  SaveProgressReminderFlowStopStep(IsDueFn isDue, ShowFn show, std::function<int()> armedLevelNo,
                                   std::function<void()> disarm);
  static std::shared_ptr<SaveProgressReminderFlowStopStep> CreateDefault();
  static Task<bool> ShowReminderAsync(int completedLevelNo, CancellationToken token);

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::SAVE_PROGRESS_REMINDER; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  bool AllowsReason(FlowStopReason reason) const override { return reason == FlowStopReason::Win; }
  bool AllowsHost(FlowStopHostKind host) const override {
    return host == FlowStopHostKind::Home || host == FlowStopHostKind::LevelEnd;
  }
  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken token) override;
  Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) override;

  void ResetLevelEndStop() { _armStop.reset(); }

 private:
  // Only the first level-end stop asked after arming may show it.
  bool IsArmStop(const FlowStopContext& context);

  IsDueFn _isDue;
  ShowFn _show;
  std::function<int()> _armedLevelNo;
  std::function<void()> _disarm;
  std::optional<int64_t> _armStop;
};

// Registers the step when the game starts, and arms it for the level end when a main level is won.
namespace SaveProgressReminderBridge {
void Init();
int ArmedLevelNo();
void Disarm();
}  // namespace SaveProgressReminderBridge

}  // namespace pondero
