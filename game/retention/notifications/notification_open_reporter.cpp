/*
 * Reports a notification that opened the game to analytics, with a remembered list of ids to keep
 * the same one from being counted twice. TryReportNew does the work: it asks the platform what
 * opened the game, checks the id against the list, stores it and then sends the event.
 * ReportResume repeats that over several frames. The list is read from settings as comma-separated
 * text at first need and is held in memory from then on.
 */
#include "game/retention/notifications/notification_open_reporter.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/retention/notifications/notification_manager.h"

namespace pondero {

List<int> NotificationOpenReporter::ParseIds(std::string_view text) {
  List<int> ids;
  for (const std::string& piece : Split(text, ID_SEPARATOR[0])) {
    // A piece that gives no number is dropped and the rest are kept, so "12, x,15" gives 12 and
    // 15.
    if (const std::optional<int> id = ParseInt(Trim(piece))) ids.push_back(*id);
  }
  return ids;
}

std::string NotificationOpenReporter::FormatIds(const List<int>& ids) {
  return fmt::format("{}", fmt::join(ids, ID_SEPARATOR));
}

std::optional<NotificationOpenReporter::Opened>
NotificationOpenReporter::DevicePlatform::TryGetOpenedNotification() {
  const auto opened = NotificationManager::TryGetNotificationLaunchDetails();
  if (!opened) return std::nullopt;
  return Opened{opened->NotificationId, opened->Data};
}

List<int> NotificationOpenReporter::DevicePlatform::LoadReportedNotificationIds() {
  return ParseIds(Settings::GetString(REPORTED_IDS_KEY));
}

void NotificationOpenReporter::DevicePlatform::SaveReportedNotificationIds(const List<int>& ids) {
  Settings::SetString(REPORTED_IDS_KEY, FormatIds(ids));
  Settings::Flush();
}

void NotificationOpenReporter::DevicePlatform::SendOpenEvent(const std::string& campaign) {
  FirebaseEventManager::SendEvent("c_notification_open", {{"campaign", campaign}});
}

NotificationOpenReporter::NotificationOpenReporter(std::shared_ptr<IPlatform> platform)
    : _platform(std::move(platform)) {
  if (!_platform) throw ArgumentError("platform");
}

bool NotificationOpenReporter::TryReportNew() {
  const std::optional<Opened> opened = _platform->TryGetOpenedNotification();
  if (!opened) return false;
  // Loaded only once a notification is found, so an ordinary start reads no settings here.
  if (!_reported) _reported = _platform->LoadReportedNotificationIds();
  if (std::ranges::find(*_reported, opened->notificationId) != _reported->end()) return false;
  _reported->push_back(opened->notificationId);
  // New ids go to the back, so the oldest leave first: the 33rd id pushes out the first.
  if (_reported->Count() > REMEMBERED_IDS)
    _reported->erase(_reported->begin(), _reported->end() - REMEMBERED_IDS);
  // Saved before sending: if the game dies between the two, the event is lost rather than sent
  // again next time.
  _platform->SaveReportedNotificationIds(*_reported);
  _platform->SendOpenEvent(opened->campaign);
  return true;
}

Task<> NotificationOpenReporter::ReportResume(CancellationToken token) {
  // The bound is inclusive, so there are up to 11 checks, the first without waiting.
  for (int tries = 0; tries <= RESUME_CHECK_FRAMES && !token.IsCancelled(); ++tries) {
    if (TryReportNew()) co_return;
    co_await NextFrame(token);
  }
}

}  // namespace pondero
