#pragma once

#include <optional>
#include <vector>

#include "engine/base/owner.h"
#include "platform/notifications.h"

namespace platform {

// Notifications on a desktop: what is planned is kept in notifications.json in the data folder, and
// each one that comes due shows as a small card over the game while it runs. Those that came due
// while the game was closed show at the next start. `notifications` in the config file gives the
// permission and the answer to a request for it.
class LocalNotifications final : public ILocalNotifications, public engine::Owner {
 public:
  static constexpr auto kFile = "notifications.json";
  // How often the plan is looked at, and how long a card stays.
  static constexpr double kCheckSeconds = 1;
  static constexpr float kCardSeconds = 5;
  static constexpr int kMostCards = 3;

  struct Record {
    LocalNotification notification;
    bool isShown = false;
  };

  // The game was started from the notification of this id, as `--from-notification ID` says.
  static void SetLaunchNotification(int id);

  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override;
  void Send(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  bool IsAllowed() override;
  engine::Task<NotificationPermission> RequestPermissionAsync() override;
  std::optional<LocalNotification> OpenedBy() override;
  void OpenSettings() override;

  // What is planned or shown, in the order it was sent.
  const std::vector<Record>& Records();
  // Shows what has come due. Runs by itself once something is planned.
  void ShowDue();

 private:
  void Load();
  void Save();
  void StartChecking(double seconds = 0);

  bool _isLoaded = false, _isChecking = false, _isUnsavedSaid = false;
  std::optional<bool> _isAllowed;
  std::vector<Record> _records;
  std::vector<std::string> _channels;
};

}  // namespace platform
