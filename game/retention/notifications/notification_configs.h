#pragma once

#include <optional>

#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"
#include "game/libs/prelude.h"
#include "game/retention/notifications/quiet_hours.h"

namespace pondero {

struct NotificationConfigData {
  struct QuietHours {
    std::optional<bool> enabled;
    std::optional<int> start_hour, end_hour;
    static constexpr bool kNullMeansAbsent = true;
    JSON_FIELDS(enabled, start_hour, end_hour)
  };
  std::optional<QuietHours> quiet_hours;
  List<int> permission_levels;
  std::optional<int> pre_notification_bulb_amount;
  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(quiet_hours, permission_levels, pre_notification_bulb_amount)
};

// The notification settings that remote configuration may change.
struct NotificationConfig {
  static constexpr bool DefaultQuietHoursEnabled = true;
  static constexpr int DefaultQuietHoursStartHour = 23;
  static constexpr int DefaultQuietHoursEndHour = 7;
  static inline const List<int> DefaultPermissionLevels{3, 7, 10};
  static constexpr int DefaultPreNotificationBulbAmount = 3600;

  QuietHoursSettings QuietHours{DefaultQuietHoursEnabled, DefaultQuietHoursStartHour,
                                DefaultQuietHoursEndHour};
  List<int> PermissionLevels = DefaultPermissionLevels;
  int PreNotificationBulbAmount = DefaultPreNotificationBulbAmount;

  NotificationConfig() = default;
  explicit NotificationConfig(const NotificationConfigData& data);
};

struct NotificationConfigs
    : RemoteRecord<NotificationConfigs, FRCController::NotificationConfigJson,
                   NotificationConfigData, NotificationConfig> {};

}  // namespace pondero
