#pragma once

#include "engine/ui/rect.h"
#include "game/core/localization/localized_string.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_event_reward_delivery.h"
#include "game/retention/daily_gift/daily_gift_settings.h"

namespace pondero {

class DailyGiftPopup;

// Starts the streak once the time server has answered, hands it the game's services, and plans the
// two reminders of the next day after each claim.
class MyDailyGiftManager final : public Component {
 public:
  static constexpr auto NOTIFICATION_CHANNEL_DAILY_GIFT = "DailyGift";
  static constexpr int NOTIFICATION_HOUR_REMINDER = 10;
  static constexpr int NOTIFICATION_MINUTE_REMINDER = 50;
  static constexpr int NOTIFICATION_HOUR_STREAK_WARNING = 19;
  static constexpr int NOTIFICATION_MINUTE_STREAK_WARNING = 20;
  static constexpr auto TEMPLATE = "content/retention/daily_gift_manager";

  Ref<DailyGiftSettings> dailyGiftSettings;
  LocalizedString dailyGiftReminderText, dailyGiftStreakWarningText;
  FIELDS(Component, dailyGiftSettings, dailyGiftReminderText, dailyGiftStreakWarningText)

  // Made once, in the scene that outlives the others.
  static void Create();
  // True once the popup is showing.
  static Task<bool> OpenPopupAsync(CancellationToken token);
  static Task<Ref<DailyGiftPopup>> GetPopup(int menuNo);
  // The time until the next local midnight, by the trusted clock read once.
  static TimeSpan CooldownUntilMidnight(DateTime localNow);

  void OnCreate() override;

 private:
  void InitializeDailyGiftManager();
  void FlyPaidBulbs(const Ref<Rect>& source);
  void ScheduleNotifications();

  std::shared_ptr<DailyGiftEventRewardDelivery> _delivery =
      std::make_shared<DailyGiftEventRewardDelivery>();
  Subscription _synchronized;
};

}  // namespace pondero
