#include "game/retention/notifications/my_notification_manager.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/retention/notifications/notification_manager.h"

namespace pondero {
namespace {

struct State {
  Event<bool> onStatusChanged;
  std::optional<bool> isAllowed;
  Ref<MyNotificationManager> instance;
  std::unique_ptr<ReengagementNotificationScheduler> scheduler;
  std::unique_ptr<NotificationOpenReporter> reporter;
  std::function<bool(int)> mentionsReturnGift;
  bool isInitialized = false;
};

State& Shared() { return Global<State>(); }

bool IsPlayerOff() { return Settings::GetInt(MyNotificationManager::PLAYER_OFF_KEY) == 1; }

// The plan starts when notifications are first allowed in the run.
void StartPlanIfAllowed() {
  State& self = Shared();
  if (self.scheduler && !self.scheduler->IsStarted() &&
      MyNotificationManager::IsNotificationsAllowed())
    self.scheduler->Start(self.mentionsReturnGift);
}

}  // namespace

REGISTER_COMPONENT(MyNotificationManager);

void MyNotificationManager::Create() { Template::Load(TEMPLATE).Instantiate(PersistentScene()); }

void MyNotificationManager::OnCreate() {
  if (Shared().instance && Shared().instance != this) return Destroy(GetObject());
  Shared().instance = this;
}

void MyNotificationManager::OnDestroy() {
  if (Shared().instance == this) Shared().instance = nullptr;
}

Event<bool>& MyNotificationManager::OnNotificationStatusChanged() {
  return Shared().onStatusChanged;
}
bool MyNotificationManager::IsInitialized() { return Shared().isInitialized; }

bool MyNotificationManager::IsNotificationsAllowed() {
  State& self = Shared();
  if (!self.isAllowed) {
    const int fallback = NotificationManager::IsNotificationsAllowedNative() ? 1 : 0;
    self.isAllowed = Settings::GetInt(NOTIFICATION_STATUS_KEY, fallback) == 1;
  }
  return *self.isAllowed;
}

void MyNotificationManager::SetNotificationsAllowed(bool isAllowed) {
  State& self = Shared();
  if (self.isAllowed == isAllowed) return;
  self.isAllowed = isAllowed;
  Settings::SetInt(NOTIFICATION_STATUS_KEY, isAllowed ? 1 : 0);
  NotificationManager::SetPostingHeld(!isAllowed);
  if (isAllowed) StartPlanIfAllowed();
  self.onStatusChanged(isAllowed);
  Log::Info("Notification status updated!: {}", isAllowed ? "True" : "False");
}

void MyNotificationManager::FollowSystemPermission() {
  SetNotificationsAllowed(!IsPlayerOff() && NotificationManager::IsNotificationsAllowedNative());
}

void MyNotificationManager::Init(const QuietHoursSettings& quietHours,
                                 std::function<bool(int)> mentionsReturnGift) {
  State& self = Shared();
  if (self.isInitialized) return;
  if (!self.instance) {
    Log::Error("MyNotificationManager instance not found!");
    return;
  }
  self.isInitialized = true;
  NotificationManager::SetQuietHours(quietHours);
  FollowSystemPermission();
  NotificationManager::SetPostingHeld(!IsNotificationsAllowed());
  self.reporter = std::make_unique<NotificationOpenReporter>(
      std::make_shared<NotificationOpenReporter::DevicePlatform>());
  self.reporter->ReportLaunch();
  // What earlier runs planned goes; what this run has planned already stays.
  NotificationManager::ScheduleAllCachedNotifications();
  self.scheduler = std::make_unique<ReengagementNotificationScheduler>(
      std::make_shared<ReengagementNotificationScheduler::DevicePlatform>(), TextFor,
      [] { return DateTime::UtcNow(); });
  self.mentionsReturnGift = std::move(mentionsReturnGift);
  StartPlanIfAllowed();
}

void MyNotificationManager::OnPause(bool paused) {
  _resumeReport.Cancel();
  _resumeReport = CancellationSource();
  if (paused) return RescheduleOnLeave();
  if (!IsInitialized()) return;
  if (Shared().reporter) Shared().reporter->ReportResume(_resumeReport.Token());
  FollowSystemPermission();
}

void MyNotificationManager::OnQuit() { RescheduleOnLeave(); }

void MyNotificationManager::RescheduleOnLeave() {
  Guarded([] {
    if (Shared().scheduler) Shared().scheduler->RescheduleOnLeave(IsNotificationsAllowed());
  });
}

void MyNotificationManager::RequestPermissionAndScheduleNotifications() {
  NotificationManager::RequestPermission(
      [] {
        FirebaseEventManager::SendEvent("c_notification_allow", {{"platform", "android"}});
        Settings::Delete(PLAYER_OFF_KEY);
        SetNotificationsAllowed(true);
      },
      true);
}

void MyNotificationManager::ReverseNotificationStatus() {
  if (!IsNotificationsAllowed()) return RequestPermissionAndScheduleNotifications();
  Settings::SetInt(PLAYER_OFF_KEY, 1);
  SetNotificationsAllowed(false);
}

const List<LocalizedString>* MyNotificationManager::TextsFor(int day) const {
  switch (day) {
    case 1:
      return &notificationTextsT01;
    case 2:
      return &notificationTextsT02;
    case 3:
      return &notificationTextsT03;
    case 4:
      return &notificationTextsT04;
    case 5:
      return &notificationTextsT05;
    case 7:
      return &notificationTextsT07;
    case 10:
      return &notificationTextsT010;
    case 14:
      return &notificationTextsT014;
    case 21:
      return &notificationTextsT021;
    case 30:
      return &notificationTextsT030;
    default:
      return nullptr;
  }
}

const LocalizedString* MyNotificationManager::ReturnGiftTextFor(int day) const {
  switch (day) {
    case 7:
      return &returnGiftText07;
    case 14:
      return &returnGiftText14;
    case 21:
      return &returnGiftText21;
    case 30:
      return &returnGiftText30;
    default:
      return nullptr;
  }
}

std::string MyNotificationManager::TextFor(int day, bool usesReturnGiftText) {
  const Ref<MyNotificationManager> self = Shared().instance;
  if (!self) throw InvalidOperationError("MyNotificationManager instance not found!");
  if (usesReturnGiftText) {
    const LocalizedString* text = self->ReturnGiftTextFor(day);
    if (!text) throw ArgumentError("day: No return gift text for this day.");
    return text->Get();
  }
  const List<LocalizedString>* texts = self->TextsFor(day);
  if (!texts || texts->empty()) throw ArgumentError("day: No notification texts for this day.");
  return Random::Pick(*texts).Get();
}

}  // namespace pondero
