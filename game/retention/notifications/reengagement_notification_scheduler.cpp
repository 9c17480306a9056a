/*
 * Plans one notification for each day in a fixed list, counted from the current moment, each with
 * its own text and campaign. Start stores the return-gift callback and plans the first set;
 * RescheduleOnLeave clears the channel and plans a fresh set from the new moment. Both end in
 * ScheduleFromNow, which needs the callback that Start stores.
 */
#include "game/retention/notifications/reengagement_notification_scheduler.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "game/retention/notifications/notification_manager.h"

namespace pondero {

namespace NotificationSchedule {

const List<int>& Days() {
  static const List<int> days{1, 2, 3, 4, 5, 7, 10, 14, 21, 30};
  return days;
}

std::string CampaignFor(int day) { return fmt::format("t0_{}", day); }

bool UsesReturnGiftText(int day, const std::function<bool(int)>& mentionsReturnGift) {
  // The day is tested first, so the callback is asked on these four days only.
  return (day == 7 || day == 14 || day == 21 || day == 30) && mentionsReturnGift(day);
}

}  // namespace NotificationSchedule

void ReengagementNotificationScheduler::DevicePlatform::CancelChannel(
    const std::string& channelId) {
  NotificationManager::CancelAllNotificationsInChannel(channelId, true);
}

void ReengagementNotificationScheduler::DevicePlatform::Schedule(const std::string& channelId,
                                                                 const std::string& title,
                                                                 const std::string& text,
                                                                 DateTime fireTime,
                                                                 const std::string& data) {
  NotificationManager::ScheduleNotification(channelId, title, text, fireTime, {}, {}, data);
}

ReengagementNotificationScheduler::ReengagementNotificationScheduler(
    std::shared_ptr<IPlatform> platform, std::function<std::string(int, bool)> textFor,
    std::function<DateTime()> now)
    : _platform(std::move(platform)), _textFor(std::move(textFor)), _now(std::move(now)) {
  if (!_platform) throw ArgumentError("platform");
  if (!_textFor) throw ArgumentError("textFor");
  if (!_now) throw ArgumentError("now");
}

void ReengagementNotificationScheduler::Start(std::function<bool(int)> mentionsReturnGift) {
  if (!mentionsReturnGift) throw ArgumentError("mentionsReturnGift");
  _mentionsReturnGift = std::move(mentionsReturnGift);
  ScheduleFromNow();
}

void ReengagementNotificationScheduler::RescheduleOnLeave(bool notificationsAllowed) {
  // Both conditions come before the cancel, so a call that returns here leaves the planned set as
  // it was.
  if (!IsStarted() || !notificationsAllowed) return;
  // ScheduleFromNow only adds. Without this cancel each leave would put another ten on top of the
  // earlier ones.
  _platform->CancelChannel(CHANNEL_ID);
  ScheduleFromNow();
}

void ReengagementNotificationScheduler::ScheduleFromNow() {
  // Read once for the whole set, so the days keep exact distances: from 18:00 UTC on 1 March, day
  // 1 fires at 18:00 on the 2nd and day 30 at 18:00 on the 31st.
  const DateTime now = _now().ToUtc();
  const auto mentions = [this](int day) {
    // Starts as false, so the text without the gift is chosen unless the callback says otherwise.
    bool answer = false;
    Guarded([&] { answer = _mentionsReturnGift(day); });
    return answer;
  };
  for (const int day : NotificationSchedule::Days()) {
    // Each day has its own guarded call instead of one around the loop, which keeps the days apart
    // from each other.
    Guarded([&] {
      const bool usesGiftText = NotificationSchedule::UsesReturnGiftText(day, mentions);
      _platform->Schedule(CHANNEL_ID, TITLE, _textFor(day, usesGiftText), now.AddDays(day),
                          NotificationSchedule::CampaignFor(day));
    });
  }
}

}  // namespace pondero
