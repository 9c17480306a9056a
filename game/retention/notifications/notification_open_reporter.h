#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// Tells analytics once of each notification that opened the game, remembering the last 32.
class NotificationOpenReporter {
 public:
  static constexpr int RESUME_CHECK_FRAMES = 10;
  static constexpr int REMEMBERED_IDS = 32;
  static constexpr auto ID_SEPARATOR = ",";
  static constexpr auto REPORTED_IDS_KEY = "com.tarvo.reportedNotificationIds";

  struct Opened {
    int notificationId = 0;
    std::string campaign;
  };
  class IPlatform {
   public:
    virtual ~IPlatform() = default;
    virtual std::optional<Opened> TryGetOpenedNotification() = 0;
    virtual List<int> LoadReportedNotificationIds() = 0;
    virtual void SaveReportedNotificationIds(const List<int>& ids) = 0;
    virtual void SendOpenEvent(const std::string& campaign) = 0;
  };
  class DevicePlatform final : public IPlatform {
   public:
    std::optional<Opened> TryGetOpenedNotification() override;
    List<int> LoadReportedNotificationIds() override;
    void SaveReportedNotificationIds(const List<int>& ids) override;
    void SendOpenEvent(const std::string& campaign) override;
  };

  static List<int> ParseIds(std::string_view text);
  static std::string FormatIds(const List<int>& ids);

  explicit NotificationOpenReporter(std::shared_ptr<IPlatform> platform);

  bool ReportLaunch() { return TryReportNew(); }
  // A return to the game may come before the notification is known: tries for a few frames.
  Task<> ReportResume(CancellationToken token);
  bool TryReportNew();

 private:
  std::shared_ptr<IPlatform> _platform;
  std::optional<List<int>> _reported;
};

}  // namespace pondero
