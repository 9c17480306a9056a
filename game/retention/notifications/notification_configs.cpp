#include "game/retention/notifications/notification_configs.h"

namespace pondero {
namespace {

int HourOr(std::optional<int> hour, int fallback) {
  return hour && *hour >= 0 && *hour <= 23 ? *hour : fallback;
}

}  // namespace

NotificationConfig::NotificationConfig(const NotificationConfigData& data) {
  if (const auto& quiet = data.quiet_hours) {
    QuietHours = {quiet->enabled.value_or(DefaultQuietHoursEnabled),
                  HourOr(quiet->start_hour, DefaultQuietHoursStartHour),
                  HourOr(quiet->end_hour, DefaultQuietHoursEndHour)};
  }
  if (!data.permission_levels.empty()) PermissionLevels = data.permission_levels;
  if (data.pre_notification_bulb_amount > 0)
    PreNotificationBulbAmount = *data.pre_notification_bulb_amount;
}

}  // namespace pondero
