#include "game/retention/notifications/notification_manager.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "platform/notifications.h"

namespace pondero::NotificationManager {
namespace {

struct State {
  // By channel, each in the order posted.
  std::map<std::string, List<Notification>> cache;
  QuietHoursSettings quietHours;
  bool isPostingHeld = false;
};

State& Self() { return Global<State>(); }
platform::ILocalNotifications& Platform() { return Seam<platform::ILocalNotifications>(); }

int NewId() {
  const size_t hash = std::hash<std::string>{}(Guid::New().ToString());
  const int id = static_cast<int>(static_cast<uint32_t>(hash));
  return id < 0 ? -(id + 1) : id;
}

void RegisterChannel(const std::string& channelId) {
  Platform().RegisterChannel(channelId, channelId, channelId);
}

void Post(const Notification& notification) {
  Platform().Send({.id = notification.NotificationId,
                   .channel = notification.ChannelId,
                   .title = notification.Title,
                   .text = notification.Text,
                   .smallIcon = notification.SmallIcon,
                   .largeIcon = notification.LargeIcon,
                   .fireTime = notification.FireTime.ToLocal(),
                   .data = notification.Data});
}

void CleanUpExpired() {
  auto& cache = Self().cache;
  if (cache.empty()) return;
  const DateTime now = DateTime::UtcNow();
  const auto hasPassed = [&](const Notification& record) { return record.FireTime <= now; };
  std::erase_if(cache,
                [&](const auto& entry) { return std::ranges::all_of(entry.second, hasPassed); });
  for (auto& [channel, records] : cache) std::erase_if(records, hasPassed);
}

Task<> RequestPermissionAsync(std::function<void()> onGranted, bool openSettings) {
  const double askedAt = Time::Real();
  const platform::NotificationPermission answer = co_await Platform().RequestPermissionAsync();
  if (answer == platform::NotificationPermission::Allowed) {
    if (onGranted) onGranted();
  } else if (openSettings && Time::Real() - askedAt < QUICK_ANSWER_SECONDS) {
    OpenNotificationSettings();
  }
}

}  // namespace

std::optional<int> ScheduleNotification(const std::string& channelId, const std::string& title,
                                        const std::string& text, DateTime fireTime,
                                        const std::string& smallIcon, const std::string& largeIcon,
                                        const std::string& data) {
  if (channelId.empty()) {
    Log::Error("Failed to schedule notification: Channel ID cannot be null or empty");
    return std::nullopt;
  }
  const DateTime local = fireTime.Kind() == DateTimeKind::Utc ? fireTime.ToLocal() : fireTime;
  const DateTime shifted = Self().quietHours.Apply(local);
  const DateTime utc = shifted.Kind() == DateTimeKind::Local ? shifted.ToUtc() : shifted;
  if (utc <= DateTime::UtcNow()) {
    Log::Error(
        "Failed to schedule notification: Fire time must be in the future. Attempted time: {}",
        fireTime.ToIso());
    return std::nullopt;
  }
  const Notification notification{
      NewId(), channelId, title, text, smallIcon, largeIcon, utc.WithKind(DateTimeKind::Utc), data};
  if (!Self().isPostingHeld) {
    RegisterChannel(channelId);
    Post(notification);
  }
  Self().cache[channelId].push_back(notification);
  return notification.NotificationId;
}

void CancelNotification(const std::string& channelId, int notificationId, bool removeFromCache) {
  Platform().Cancel(notificationId);
  auto& cache = Self().cache;
  if (const auto channel = cache.find(channelId); removeFromCache && channel != cache.end()) {
    std::erase_if(channel->second, [&](const Notification& record) {
      return record.NotificationId == notificationId;
    });
  }
}

void CancelAllNotificationsInChannel(const std::string& channelId, bool removeFromCache) {
  auto& cache = Self().cache;
  const auto channel = cache.find(channelId);
  if (channel == cache.end()) return;
  for (const Notification& record : channel->second) Platform().Cancel(record.NotificationId);
  if (removeFromCache) cache.erase(channel);
  CleanUpExpired();
}

void CancelAllNotifications(bool removeFromCache) {
  Platform().CancelAll();
  if (removeFromCache) Self().cache.clear();
  CleanUpExpired();
}

void ScheduleAllCachedNotifications() {
  CancelAllNotifications(false);
  if (Self().isPostingHeld) return;
  for (const auto& [channel, records] : Self().cache) {
    RegisterChannel(channel);
    for (const Notification& record : records) Post(record);
  }
}

List<Notification> GetAllNotifications() {
  List<Notification> all;
  for (const auto& [channel, records] : Self().cache)
    all.insert(all.end(), records.begin(), records.end());
  return all;
}

void SetPostingHeld(bool isHeld) {
  if (std::exchange(Self().isPostingHeld, isHeld) == isHeld) return;
  isHeld ? CancelAllNotifications(false) : ScheduleAllCachedNotifications();
}

bool IsPostingHeld() { return Self().isPostingHeld; }

bool IsNotificationsAllowedNative() { return Platform().IsAllowed(); }

void RequestPermission(std::function<void()> onPermissionGranted, bool openNotificationSettings) {
  RequestPermissionAsync(std::move(onPermissionGranted), openNotificationSettings);
}

void OpenNotificationSettings() { Platform().OpenSettings(); }

std::optional<Notification> TryGetNotificationLaunchDetails() {
  try {
    const std::optional<platform::LocalNotification> opened = Platform().OpenedBy();
    if (!opened) return std::nullopt;
    return Notification{
        opened->id,        opened->channel,          opened->title, opened->text, opened->smallIcon,
        opened->largeIcon, opened->fireTime.ToUtc(), opened->data};
  } catch (const std::exception& error) {
    Log::Error("Error getting Android notification details: {}", error.what());
    return std::nullopt;
  }
}

const QuietHoursSettings& QuietHours() { return Self().quietHours; }
void SetQuietHours(const QuietHoursSettings& quietHours) { Self().quietHours = quietHours; }

}  // namespace pondero::NotificationManager

namespace pondero::NotificationUtilities {

DateTime GetNextWeekday(DayOfWeek weekday, TimeSpan timeOfDay, std::optional<DateTime> now) {
  const DateTime from = now.value_or(DateTime::Now());
  const int days = (static_cast<int>(weekday) - static_cast<int>(from.Weekday()) + 7) % 7;
  const DateTime next = from.Date().AddDays(days) + timeOfDay;
  return next > from ? next : next.AddDays(7);
}

}  // namespace pondero::NotificationUtilities
