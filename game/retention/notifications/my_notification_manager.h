#pragma once

#include <functional>

#include "engine/async/cancellation.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/localization/localized_string.h"
#include "game/retention/notifications/notification_open_reporter.h"
#include "game/retention/notifications/quiet_hours.h"
#include "game/retention/notifications/reengagement_notification_scheduler.h"

namespace pondero {

// The game's notifications: whether the player wants them, the invitations back after leaving,
// the report of a notification that opened the game, and the request for the permission.
//
// The player's "off" in the game holds until the player turns them on again; the system's
// permission decides only while the player has not turned them off.
class MyNotificationManager final : public Component {
 public:
  static constexpr auto NOTIFICATION_STATUS_KEY = "com.tarvo.notificationStatus";
  // Set while the player has turned them off in the game.
  static constexpr auto PLAYER_OFF_KEY = "com.tarvo.notificationStatus.playerOff";
  static constexpr auto TEMPLATE = "content/retention/notifications";

  List<LocalizedString> notificationTextsT01, notificationTextsT02, notificationTextsT03,
      notificationTextsT04, notificationTextsT05, notificationTextsT07, notificationTextsT010,
      notificationTextsT014, notificationTextsT021, notificationTextsT030;
  LocalizedString returnGiftText07, returnGiftText14, returnGiftText21, returnGiftText30;
  FIELDS(Component, notificationTextsT01, notificationTextsT02, notificationTextsT03,
         notificationTextsT04, notificationTextsT05, notificationTextsT07, notificationTextsT010,
         notificationTextsT014, notificationTextsT021, notificationTextsT030, returnGiftText07,
         returnGiftText14, returnGiftText21, returnGiftText30)

  // Made once, in the scene that outlives the others.
  static void Create();
  static void Init(const QuietHoursSettings& quietHours,
                   std::function<bool(int)> mentionsReturnGift);
  static bool IsInitialized();
  static bool IsNotificationsAllowed();
  static void SetNotificationsAllowed(bool isAllowed);
  static Event<bool>& OnNotificationStatusChanged();
  static void RequestPermissionAndScheduleNotifications();
  static void ReverseNotificationStatus();
  static std::string TextFor(int day, bool usesReturnGiftText);

  void OnCreate() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  // At the start and at each return: the system's permission, unless the player said no.
  static void FollowSystemPermission();
  const List<LocalizedString>* TextsFor(int day) const;
  const LocalizedString* ReturnGiftTextFor(int day) const;
  void RescheduleOnLeave();

  CancellationSource _resumeReport;
};

}  // namespace pondero
