/*
 * Tests the shared notification manager and its helpers: quiet hours, configuration, permission
 * and the next weekday. A planned time is first moved out of the quiet hours, then checked, then
 * kept in this run's plan and posted to the platform. Plan and platform can differ: the platform
 * may hold notifications of an earlier run, and the plan outlives a withdrawal so that it can be
 * posted again. The tests therefore look at both.
 */
#include "game/retention/notifications/notification_manager.h"

#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/retention/notifications/notification_configs.h"
#include "platform/local/local_notifications.h"
#include "platform/local/notification_card.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace NM = NotificationManager;

class NotificationManagerTest : public EngineTest {
 protected:
  NotificationManagerTest()
      : platform(Wire<platform::ILocalNotifications, platform::LocalNotifications>()) {}
  // A local time today, or so many days on.
  static DateTime Local(int hour, int minute = 0, int days = 0) {
    return DateTime::Now().Date().AddDays(days).AddHours(hour).AddMinutes(minute);
  }
  // Counts the platform's records, including those this run did not plan.
  size_t Posted() { return platform.Records().size(); }

  platform::LocalNotifications& platform;
};

TEST(QuietHoursTest, TimesInsideMoveToTheEndAndNeverEarlier) {
  const DateTime day = DateTime::Utc(2025, 6, 2).WithKind(DateTimeKind::Local);
  const auto at = [&](int hour, int minute = 0, int days = 0) {
    return day.AddDays(days).AddHours(hour).AddMinutes(minute);
  };
  struct Case {
    QuietHoursSettings quiet;
    DateTime time, moved;
  };
  // One window runs over midnight and one lies within a day. In the first, 23:30 moves to 7:00 of
  // the next day but 2:15 to 7:00 of the same day.
  const QuietHoursSettings night{true, 23, 7}, early{true, 1, 5};
  // The end hour is already outside, so 7:00 stays. A window that starts and ends at the same hour
  // is empty, not a whole day, and a disabled one moves nothing.
  for (const auto& [quiet, time, moved] : std::vector<Case>{
           {night, at(23, 30), at(7, 0, 1)},
           {night, at(2, 15), at(7)},
           {night, at(7), at(7)},
           {night, at(22, 59), at(22, 59)},
           {early, at(3), at(5)},
           {early, at(5), at(5)},
           {{true, 4, 4}, at(4, 30), at(4, 30)},
           {{false, 23, 7}, at(23, 30), at(23, 30)},
       }) {
    EXPECT_EQ(quiet.Apply(time), moved) << time.ToIso();
  }
}

TEST_F(NotificationManagerTest, TheConfigurationFallsBackMemberByMember) {
  const NotificationConfig config = NotificationConfigs::Parse(
      R"({"quiet_hours": {"start_hour": 24, "end_hour": 5, "enabled": false},
          "permission_levels": [], "pre_notification_bulb_amount": 0})");
  // Hour 24 is out of range and becomes the default 23, while the valid end hour and the switch
  // beside it are kept.
  EXPECT_EQ(config.QuietHours, (QuietHoursSettings{false, 23, 5}));
  // An empty list and an amount of zero count as not given.
  EXPECT_EQ(config.PermissionLevels, (List<int>{3, 7, 10}));
  EXPECT_EQ(config.PreNotificationBulbAmount, 3600);
  EXPECT_EQ(NotificationConfigs::Parse("null").QuietHours, (QuietHoursSettings{true, 23, 7}));
  // A list with entries is taken as it is and not filled up to the default length.
  EXPECT_EQ(NotificationConfigs::Parse(R"({"permission_levels": [4]})").PermissionLevels,
            List<int>{4});
  EXPECT_EQ(NotificationConfigs::Parse("[1,").PreNotificationBulbAmount, 3600);
  EXPECT_TRUE(Logged("Failed to parse NotificationConfigs JSON, using default values."));
}

TEST_F(NotificationManagerTest, ATimeIsTestedAfterItsShiftAndAMissingChannelIsRefused) {
  // A refusal shows as a missing id and a logged reason; nothing is thrown.
  EXPECT_FALSE(NM::ScheduleNotification("", "", "a", Local(3, 0, 1)));
  EXPECT_TRUE(Logged("Channel ID cannot be null or empty"));
  EXPECT_FALSE(NM::ScheduleNotification("Main", "", "b", DateTime::Now()));
  EXPECT_TRUE(Logged("Fire time must be in the future"));

  NM::SetQuietHours({true, 23, 7});
  // Puts the clock at 2:00 local time, inside the quiet hours just set.
  Time::ShiftUtc((Local(2) - DateTime::Now()).TotalSeconds());

  // 1:30 has already passed, but the quiet hours move it to 7:00, which has not. Checking the time
  // before the move would refuse it.
  const std::optional<int> id = NM::ScheduleNotification("Main", "", "c", Local(1, 30));
  ASSERT_TRUE(id);
  EXPECT_GE(*id, 0);
  ASSERT_EQ(NM::GetAllNotifications().size(), 1u);
  // The plan keeps the time in UTC, while the platform is given local time.
  EXPECT_EQ(NM::GetAllNotifications()[0].FireTime, Local(7).ToUtc());
  EXPECT_EQ(platform.Records()[0].notification.fireTime, Local(7));
}

// A channel can be cancelled only for what this run planned; turning notifications back on posts
// the plan again.
TEST_F(NotificationManagerTest, TheCacheReachesThisRunAndPostsItAgain) {
  // Stands for an earlier run's notification: on a channel this run uses too, but missing from its
  // plan.
  platform.Send({.id = 99, .channel = "DailyGift", .fireTime = Local(10, 0, 1)});
  NM::ScheduleNotification("DailyGift", "", "gift", Local(10, 50, 1));
  NM::ScheduleNotification("Main", "", "one", Local(12, 0, 1));
  const std::optional<int> two = NM::ScheduleNotification("Main", "", "two", Local(12, 0, 2));
  EXPECT_EQ(Posted(), 4u);

  NM::CancelNotification("Main", *two);
  NM::CancelAllNotificationsInChannel("DailyGift");
  // A channel without notifications is no error.
  NM::CancelAllNotificationsInChannel("Nowhere");
  EXPECT_EQ(Posted(), 2u);  // That of the earlier run, and "one".
  // With false, everything posted goes, the earlier run's included, but the plan stays for posting
  // again.
  NM::CancelAllNotifications(false);
  EXPECT_EQ(Posted(), 0u);
  NM::ScheduleAllCachedNotifications();
  // The gift and "two" were cancelled one by one, which took them out of the plan as well; only
  // "one" returns.
  ASSERT_EQ(Posted(), 1u);
  EXPECT_EQ(platform.Records()[0].notification.text, "one");

  // Those that have passed are dropped at the next cancel.
  Time::ShiftUtc(3 * 86400);
  NM::CancelAllNotifications(false);
  EXPECT_TRUE(NM::GetAllNotifications().empty());
}

TEST_F(NotificationManagerTest, AQuickRefusalOpensTheSettingsAndAGrantCallsBack) {
  // Here the platform refuses without asking the player, so the request comes back quickly.
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "never"}})");
  int granted = 0;
  // The second argument asks for the system settings to be opened after such a refusal, since
  // another request would show nothing.
  NM::RequestPermission([&] { ++granted; }, true);
  Step(3);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(FindAllComponents<platform::NotificationCard>().size(), 1u);  // the settings
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "allow"}})");
  NM::RequestPermission([&] { ++granted; }, true);
  Step(3);
  // The callback runs for a grant only, so the refusal before has not counted.
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(NM::IsNotificationsAllowedNative());
}

TEST(NotificationUtilitiesTest, TheNextWeekdayIsStrictlyLater) {
  // A Monday at noon, so the cases can fall just after it, exactly on it and later in the week.
  const DateTime monday = DateTime::Utc(2025, 6, 2, 12);
  const auto next = [&](DayOfWeek day, int hour) {
    return NotificationUtilities::GetNextWeekday(day, TimeSpan::FromHours(hour), monday);
  };
  EXPECT_EQ(next(DayOfWeek::Monday, 13), DateTime::Utc(2025, 6, 2, 13));
  // The very moment asked from does not count, which moves the result on by a whole week.
  EXPECT_EQ(next(DayOfWeek::Monday, 12), DateTime::Utc(2025, 6, 9, 12));
  EXPECT_EQ(next(DayOfWeek::Sunday, 8), DateTime::Utc(2025, 6, 8, 8));
}

}  // namespace
}  // namespace pondero
