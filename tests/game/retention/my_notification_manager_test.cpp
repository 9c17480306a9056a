/*
 * Tests the invitations that call an absent player back, the player's own switch for
 * notifications, and the reporting of opened ones. The manager plans ten invitations at the start
 * and again when the game is left; the shared notification manager keeps that plan and posts it to
 * the platform. Posting needs both the system's permission and the player's switch, so the tests
 * change each alone. The last test runs the reporter by itself against an in-memory platform.
 */
#include "game/retention/notifications/my_notification_manager.h"

#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "game/retention/notifications/notification_manager.h"
#include "platform/local/local_notifications.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace NM = NotificationManager;

class MyNotificationManagerTest : public EngineTest {
 protected:
  // The platform has to be wired before the manager is created, and the initialiser list sees to
  // that order.
  MyNotificationManagerTest()
      : platform(Wire<platform::ILocalNotifications, platform::LocalNotifications>()) {
    MyNotificationManager::Create();
  }
  void Init() {
    // Promises a gift for day 14 only, and only while the flag is set. The flag is read at each
    // call, so a test may set it just before Init.
    MyNotificationManager::Init({}, [this](int day) { return day == 14 && giftAhead; });
  }
  // Reads what the platform holds, not the plan, so it shows what has really been posted.
  List<std::string> Planned(std::string_view channel) {
    List<std::string> texts;
    for (const auto& [notification, isShown] : platform.Records()) {
      if (notification.channel == channel) texts.push_back(notification.data);
    }
    return texts;
  }

  // Bound to the object wired for this test; after a restart a new one must be wired and fetched.
  platform::LocalNotifications& platform;
  bool giftAhead = false;
};

TEST_F(MyNotificationManagerTest, TheStartPlansTenInvitationsAndKeepsThisRunsRemindersOnly) {
  // Sent straight to the platform, so this run's plan knows nothing of it and the start must clear
  // it away.
  platform.Send(
      {.id = 5, .channel = "Main", .fireTime = DateTime::Now().AddDays(3)});  // An earlier run's.
  // Planned by this run before Init, so the same clearing must spare it.
  NM::ScheduleNotification("DailyGift", "", "gift", DateTime::Now().AddDays(1), {}, {},
                           "daily_gift_reminder");
  giftAhead = true;
  Init();
  EXPECT_EQ(Planned("DailyGift"), List<std::string>{"daily_gift_reminder"});
  EXPECT_EQ(Planned("Main"), (List<std::string>{"t0_1", "t0_2", "t0_3", "t0_4", "t0_5", "t0_7",
                                                "t0_10", "t0_14", "t0_21", "t0_30"}));
  for (const auto& [notification, isShown] : platform.Records()) {
    // Only the day the gift callback agreed to may promise a gift in its text.
    if (notification.data == "t0_14") EXPECT_EQ(notification.text, Localized("return_gift.day14"));
    if (notification.data == "t0_7") EXPECT_NE(notification.text, Localized("return_gift.day7"));
  }

  // Leaving a day later plans again from then.
  Time::ShiftUtc(86400);
  Application::SetPaused(true);
  // Ten again and not twenty: the new set replaces the old, and the plan now begins a day after
  // the new time.
  EXPECT_EQ(Planned("Main").Count(), 10);
  EXPECT_EQ(NM::GetAllNotifications().front().FireTime.Date(),
            DateTime::UtcNow().Date().AddDays(1));
}

// The player's "off" used to give way to the system's permission at the next start or return.
TEST_F(MyNotificationManagerTest, ThePlayersOffHoldsAcrossReturnsAndStartsAndPostsNothing) {
  Init();
  MyNotificationManager::ReverseNotificationStatus();
  EXPECT_FALSE(MyNotificationManager::IsNotificationsAllowed());
  // Switching off withdraws what was already posted, not just later ones.
  EXPECT_TRUE(platform.Records().empty());

  // Leaving normally plans anew and returning looks at the permission again; neither may undo the
  // player's choice.
  Application::SetPaused(true);
  Application::SetPaused(false);
  Step();
  EXPECT_FALSE(MyNotificationManager::IsNotificationsAllowed());
  EXPECT_TRUE(platform.Records().empty());

  Settings::Flush();
  Restart();
  // The fixture's constructor ran only once, so the restarted game needs its platform and manager
  // set up again, in the same order.
  Wire<platform::ILocalNotifications, platform::LocalNotifications>();
  MyNotificationManager::Create();
  // Planned while switched off: it is kept in the plan but must not reach the platform.
  NM::ScheduleNotification("DailyGift", "", "gift", DateTime::Now().AddDays(1));
  Init();
  EXPECT_FALSE(MyNotificationManager::IsNotificationsAllowed());
  // The system would allow them, so it is the saved choice alone that keeps them off.
  EXPECT_TRUE(Seam<platform::ILocalNotifications>().IsAllowed());
  auto& restarted =
      static_cast<platform::LocalNotifications&>(Seam<platform::ILocalNotifications>());
  EXPECT_TRUE(restarted.Records().empty());

  // Turning them on again asks, and posts what was planned meanwhile.
  MyNotificationManager::ReverseNotificationStatus();
  Step(3);
  EXPECT_TRUE(MyNotificationManager::IsNotificationsAllowed());
  // The ten invitations and the gift reminder that waited in the plan.
  EXPECT_EQ(restarted.Records().size(), 11u);
}

TEST_F(MyNotificationManagerTest, WithoutTheSystemsPermissionTheyStayOffUntilGranted) {
  // The configuration gives both the present permission and the answer the local platform will
  // make to a request.
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "deny"}})");
  Init();
  EXPECT_FALSE(MyNotificationManager::IsNotificationsAllowed());
  EXPECT_TRUE(platform.Records().empty());
  MyNotificationManager::RequestPermissionAndScheduleNotifications();
  // The answer arrives some frames after the request, not within the call.
  Step(3);
  EXPECT_FALSE(MyNotificationManager::IsNotificationsAllowed());
  // Only the answer changes, so the next request is what turns them on.
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "allow"}})");
  MyNotificationManager::RequestPermissionAndScheduleNotifications();
  Step(3);
  EXPECT_TRUE(MyNotificationManager::IsNotificationsAllowed());
  EXPECT_EQ(Planned("Main").Count(), 10);
}

TEST(NotificationOpenReporterTest, EachOpeningIsReportedOnceAndTheLast32AreKept) {
  struct Platform final : NotificationOpenReporter::IPlatform {
    std::optional<NotificationOpenReporter::Opened> opened;
    List<int> stored;
    List<std::string> sent;
    std::optional<NotificationOpenReporter::Opened> TryGetOpenedNotification() override {
      return opened;
    }
    List<int> LoadReportedNotificationIds() override { return stored; }
    void SaveReportedNotificationIds(const List<int>& ids) override { stored = ids; }
    void SendOpenEvent(const std::string& campaign) override { sent.push_back(campaign); }
  };
  const auto platform = std::make_shared<Platform>();
  for (int id = 1; id <= 33; ++id) {
    platform->opened = {{id, "t0_" + std::to_string(id)}};
    // A new reporter for each launch, so what it remembers can come only from the stored ids.
    EXPECT_TRUE(NotificationOpenReporter(platform).ReportLaunch());
  }
  // The platform still offers notification 33, which has been reported already.
  EXPECT_FALSE(NotificationOpenReporter(platform).ReportLaunch());
  EXPECT_EQ(platform->stored.Count(), 32);
  // 33 ids into 32 places: the oldest, 1, has been dropped.
  EXPECT_EQ(platform->stored.front(), 2);
  EXPECT_EQ(platform->sent.back(), "t0_33");
  // Blanks are trimmed and a part that is no number is skipped, without losing the ids after it.
  EXPECT_EQ(NotificationOpenReporter::ParseIds(" 17, x,-3,42 "), (List<int>{17, -3, 42}));
  EXPECT_EQ(NotificationOpenReporter::FormatIds({17, 42}), "17,42");
}

}  // namespace
}  // namespace pondero
