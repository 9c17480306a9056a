/*
 * Reads the local notifications file of a data folder and picks the one that a script's player
 * would open, by campaign or by time.
 */
#include "tools/play/opened_notification.h"

#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "platform/local/local_notifications.h"

namespace pondero::play {

using engine::Json;

std::vector<Json> NotificationsIn(const std::filesystem::path& dataDir) {
  const std::optional<std::string> text =
      engine::TryReadFile(dataDir / platform::LocalNotifications::kFile);
  // A file that is missing, can't be parsed or has no list counts as no notifications.
  const std::optional<Json> plan = text ? Json::TryParse(*text) : std::nullopt;
  if (!plan || !plan->IsObject() || !plan->Has("notifications")) return {};
  return (*plan)["notifications"].Items();
}

std::optional<int> OpenedNotificationId(const std::filesystem::path& dataDir,
                                        const std::string& campaign, int64_t utcTicks) {
  std::optional<int> id;
  std::optional<engine::DateTime> latest;
  for (const Json& notification : NotificationsIn(dataDir)) {
    if (campaign != "*") {
      // The loop goes on, so the last match in the file wins.
      if (notification["data"].Text() == campaign) id = notification["id"].AsInt();
      continue;
    }
    const auto fireTime = engine::DateTime::TryParseUtc(notification["fireTimeUtc"].Text());
    // Fire times of 100, 200 and 300 with utcTicks at 250 pick 200. On a tie the later entry wins;
    // an unreadable time is passed over.
    if (fireTime && fireTime->Ticks() <= utcTicks && (!latest || *fireTime >= *latest)) {
      latest = fireTime;
      id = notification["id"].AsInt();
    }
  }
  return id;
}

}  // namespace pondero::play
