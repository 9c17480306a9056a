#include "platform/local/local_notifications.h"

#include <algorithm>
#include <utility>

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "platform/local/notification_card.h"

namespace platform {

using namespace engine;  // NOLINT(google-build-using-namespace)

namespace {

struct LocalNotificationSettings {
  static constexpr std::string_view kSection = "notifications";
  // Whether the system lets the game post, until a request changes it.
  bool allowed = true;
  // What a request for the permission answers: "allow", "deny" or "never" (no dialog at all).
  std::string answer = "allow";
  JSON_FIELDS(allowed, answer)
  void Validate() const {
    if (answer != "allow" && answer != "deny" && answer != "never")
      throw JsonError("notifications.answer: expected allow, deny or never");
  }
};

const LocalNotificationSettings& Options() { return Config<LocalNotificationSettings>(); }

struct StoredNotification {
  int id = 0;
  std::string channel, title, text, data;
  DateTime fireTimeUtc;
  bool shown = false;
  JSON_FIELDS(id, channel, title, text, data, fireTimeUtc, shown)
};

struct StoredPlan {
  std::optional<bool> allowed;
  List<StoredNotification> notifications;
  JSON_FIELDS(allowed, notifications)
};

struct LaunchState {
  std::optional<int> id;
  bool isMissSaid = false;
};

}  // namespace

void LocalNotifications::SetLaunchNotification(int id) { Global<LaunchState>() = {.id = id}; }

void LocalNotifications::Load() {
  if (std::exchange(_isLoaded, true)) return;
  // A plan of the game's own: never read through a link, and never an outsize one. Anything else
  // in its place (a folder, a pipe, junk) is set aside, so that the next plan can be kept.
  if (SetAsideIfStrange(DataPath(kFile))) {
    Log::Warning("{} was no file of the game's and has been set aside; no notification is planned.",
                 kFile);
    return;
  }
  const std::optional<std::string> text = TryReadOwnFile(DataPath(kFile), 1 << 20);
  if (!text) return;
  const std::optional<StoredPlan> plan = TryParseJson<StoredPlan>(*text);
  if (!plan) {
    Log::Warning("{} is unreadable and has been set aside; no notification is planned.", kFile);
    SetAside(DataPath(kFile));
    return;
  }
  _isAllowed = plan->allowed;
  for (const StoredNotification& stored : plan->notifications) {
    _records.push_back({{.id = stored.id,
                         .channel = stored.channel,
                         .title = stored.title,
                         .text = stored.text,
                         .fireTime = stored.fireTimeUtc.ToLocal(),
                         .data = stored.data},
                        stored.shown});
  }
  StartChecking();
}

void LocalNotifications::Save() {
  StoredPlan plan{.allowed = _isAllowed};
  for (const auto& [notification, isShown] : _records) {
    plan.notifications.push_back({.id = notification.id,
                                  .channel = notification.channel,
                                  .title = notification.title,
                                  .text = notification.text,
                                  .data = notification.data,
                                  .fireTimeUtc = notification.fireTime.ToUtc(),
                                  .shown = isShown});
  }
  // A folder that cannot be written, as a read-only one, is said once; the plan holds meanwhile.
  try {
    WriteFileAtomically(DataPath(kFile), ToJsonText(plan));
  } catch (const IoError& error) {
    if (!std::exchange(_isUnsavedSaid, true))
      Log::Warning("The planned notifications are not kept: {}", error.what());
  }
}

const std::vector<LocalNotifications::Record>& LocalNotifications::Records() {
  Load();
  return _records;
}

void LocalNotifications::RegisterChannel(const std::string& id, const std::string&,
                                         const std::string&) {
  if (std::ranges::find(_channels, id) == _channels.end()) _channels.push_back(id);
}

void LocalNotifications::Send(const LocalNotification& notification) {
  Load();
  std::erase_if(_records,
                [&](const Record& record) { return record.notification.id == notification.id; });
  _records.push_back({notification, false});
  Save();
  StartChecking();
}

void LocalNotifications::Cancel(int id) {
  Load();
  if (std::erase_if(_records, [&](const Record& record) { return record.notification.id == id; }))
    Save();
}

void LocalNotifications::CancelAll() {
  Load();
  _records.clear();
  Save();
}

bool LocalNotifications::IsAllowed() {
  Load();
  return _isAllowed.value_or(Options().allowed);
}

Task<NotificationPermission> LocalNotifications::RequestPermissionAsync() {
  // A system dialog takes a moment; one that is never shown answers at once.
  if (Options().answer != "never") co_await NextFrame();
  co_await NextFrame();
  if (IsAllowed()) co_return NotificationPermission::Allowed;
  if (Options().answer != "allow") {
    co_return Options().answer == "never" ? NotificationPermission::DeniedForGood
                                          : NotificationPermission::Denied;
  }
  _isAllowed = true;
  Save();
  co_return NotificationPermission::Allowed;
}

std::optional<LocalNotification> LocalNotifications::OpenedBy() {
  const std::optional<int> id = Global<LaunchState>().id;
  if (!id) return std::nullopt;
  for (const Record& record : Records()) {
    if (record.notification.id == *id) return record.notification;
  }
  Log::Warning("The game was opened from notification {}, which is not on record.", *id);
  // Said on the screen too, as the player who asked sees nothing else come of it.
  if (!std::exchange(Global<LaunchState>().isMissSaid, true)) {
    NotificationCard::Show("Notifications",
                           fmt::format("No notification {} is planned. The game plans them anew as "
                                       "it closes: take an id from {} after that.",
                                       *id, kFile));
  }
  return std::nullopt;
}

void LocalNotifications::OpenSettings() {
  NotificationCard::Show("Notifications", "The system's notification settings would open here.");
}

void LocalNotifications::StartChecking(double seconds) {
  if (std::exchange(_isChecking, true)) return;
  AfterRealtime(*this, seconds, [this] {
    _isChecking = false;
    ShowDue();
    if (std::ranges::any_of(_records, [](const Record& record) { return !record.isShown; }))
      StartChecking(kCheckSeconds);
  });
}

void LocalNotifications::ShowDue() {
  Load();
  const DateTime now = DateTime::UtcNow();
  std::vector<LocalNotification> due;
  for (auto& [notification, isShown] : _records) {
    if (isShown || notification.fireTime.ToUtc() > now) continue;
    isShown = true;
    due.push_back(notification);
  }
  if (due.empty()) return;
  Save();
  // After a long absence only the latest few are worth a card, as on a phone's lock screen.
  const auto shown = due.size() > kMostCards ? due.end() - kMostCards : due.begin();
  for (auto it = shown; it != due.end(); ++it) NotificationCard::Show(it->title, it->text);
}

}  // namespace platform
