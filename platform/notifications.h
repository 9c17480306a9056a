#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/date_time.h"

namespace platform {

// One notification as the system keeps it. The fire time is local time.
struct LocalNotification {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  engine::DateTime fireTime;
  std::string data;  // Handed back when the notification opens the game.
};

enum class NotificationPermission {
  NotRequested,
  Allowed,
  Denied,
  DeniedForGood,
  Pending,
  Blocked
};

// The system's local notifications. Unwired, nothing is posted and nothing is allowed.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const std::string& /*id*/, const std::string& /*name*/,
                               const std::string& /*description*/) {}
  // Replaces one of the same id.
  virtual void Send(const LocalNotification& /*notification*/) {}
  virtual void Cancel(int /*id*/) {}
  // Those planned and those shown, also from earlier runs.
  virtual void CancelAll() {}
  virtual bool IsAllowed() { return false; }
  // Answers on a later frame.
  virtual engine::Task<NotificationPermission> RequestPermissionAsync() {
    co_return NotificationPermission::Denied;
  }
  // The notification that opened the game, or brought it back, if one did.
  virtual std::optional<LocalNotification> OpenedBy() { return std::nullopt; }
  virtual void OpenSettings() {}
};

}  // namespace platform
