#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"
#include "game/retention/notifications/quiet_hours.h"

namespace pondero {

// The game's way to the system's local notifications. It remembers what this run has planned, so
// that a channel can be cancelled and all of it posted again when the player turns them back on;
// what earlier runs planned can only be cancelled all together.
namespace NotificationManager {

struct Notification {
  int NotificationId = 0;
  std::string ChannelId, Title, Text, SmallIcon, LargeIcon;
  DateTime FireTime;  // UTC.
  std::string Data;   // Handed back when it opens the game: the campaign.
};

// Moved out of the quiet hours first. Nothing for a missing channel or a time that has passed.
std::optional<int> ScheduleNotification(const std::string& channelId, const std::string& title,
                                        const std::string& text, DateTime fireTime,
                                        const std::string& smallIcon = {},
                                        const std::string& largeIcon = {},
                                        const std::string& data = {});
void CancelNotification(const std::string& channelId, int notificationId,
                        bool removeFromCache = true);
// Reaches only what this run planned on that channel.
void CancelAllNotificationsInChannel(const std::string& channelId, bool removeFromCache = true);
// Also what earlier runs left.
void CancelAllNotifications(bool removeFromCache = true);
void ScheduleAllCachedNotifications();
// While held, what is scheduled is only remembered; it is posted when the hold ends. The player
// turns notifications off in the game this way, whatever the system allows.
void SetPostingHeld(bool isHeld);
bool IsPostingHeld();
List<Notification> GetAllNotifications();

bool IsNotificationsAllowedNative();
// Answers on a later frame. A refusal that came with no dialog opens the system's settings.
void RequestPermission(std::function<void()> onPermissionGranted, bool openNotificationSettings);
void OpenNotificationSettings();
std::optional<Notification> TryGetNotificationLaunchDetails();

const QuietHoursSettings& QuietHours();
void SetQuietHours(const QuietHoursSettings& quietHours);

// An answer quicker than this came without a dialog.
inline constexpr double QUICK_ANSWER_SECONDS = 0.5;

}  // namespace NotificationManager

namespace NotificationUtilities {
// The next such time of day on that weekday, strictly after `now` (local time by default).
DateTime GetNextWeekday(DayOfWeek weekday, TimeSpan timeOfDay,
                        std::optional<DateTime> now = std::nullopt);
}  // namespace NotificationUtilities

}  // namespace pondero
