/*
 * Tests LocalNotifications through what a player would see of it: records, cards on the screen,
 * log lines and permission answers. A test sends notifications, moves the clock or restarts, then
 * lets frames run so that due records become cards. Several tests build a second
 * LocalNotifications after the first, since only a fresh object shows what was really kept.
 */
#include "platform/local/local_notifications.h"

#include <sys/stat.h>

#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "platform/local/notification_card.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

class LocalNotificationsTest : public EngineTest {
 protected:
  // Fire time counts from the clock at the call, so a later ShiftUtc brings it nearer. The id is
  // repeated in the data (7 gives "t0_7"), which tells a test which record it got back.
  LocalNotification At(int id, double hours) {
    return {.id = id,
            .channel = "Main",
            .title = "",
            .text = "Come back " + std::to_string(id),
            .fireTime = DateTime::Now().AddHours(hours),
            .data = "t0_" + std::to_string(id)};
  }
  static size_t Cards() { return FindAllComponents<NotificationCard>().size(); }
};

// What came due while the game was closed shows at the next start, once; the rest waits its turn.
TEST_F(LocalNotificationsTest, ThePlanOutlastsTheGameAndEachShowsWhenDueOnce) {
  {
    // Scoped so that this object is gone before the restart, and the next can know the plan only
    // from storage.
    LocalNotifications notifications;
    notifications.Send(At(1, 1));
    notifications.Send(At(2, 30));
    notifications.Send(At(3, 2));
    notifications.Cancel(3);
  }
  Restart();
  // Two hours on, id 1 (one hour) is due and id 2 (thirty) is not. Id 3 would be due too, so a
  // lost cancellation would show as an extra record.
  Time::ShiftUtc(2 * 3600);
  LocalNotifications notifications;
  ASSERT_EQ(notifications.Records().size(), 2u);
  Step(2);
  EXPECT_EQ(Cards(), 1u);
  EXPECT_TRUE(notifications.Records()[0].isShown);
  EXPECT_FALSE(notifications.Records()[1].isShown);
  Advance(NotificationCard::kSeconds + 1);
  EXPECT_EQ(Cards(), 0u);

  // Now 32 hours past the sending, beyond id 2's 30. Due records are looked for at intervals, so
  // time must pass one whole interval before the card is there.
  Time::ShiftUtc(30 * 3600);
  Advance(LocalNotifications::kCheckSeconds + 0.1);
  EXPECT_EQ(Cards(), 1u);
  notifications.CancelAll();
  Restart();
  EXPECT_TRUE(LocalNotifications().Records().empty());
}

TEST_F(LocalNotificationsTest, TheOpeningNotificationIsFoundByItsIdAndThePermissionAsConfigured) {
  LocalNotifications notifications;
  notifications.Send(At(7, 1));
  EXPECT_FALSE(notifications.OpenedBy());
  LocalNotifications::SetLaunchNotification(7);
  ASSERT_TRUE(notifications.OpenedBy());
  EXPECT_EQ(notifications.OpenedBy()->data, "t0_7");
  LocalNotifications::SetLaunchNotification(8);
  EXPECT_FALSE(notifications.OpenedBy());
  EXPECT_TRUE(Logged("notification 8, which is not on record"));
  // The player who started it so sees why nothing comes of it, once.
  EXPECT_FALSE(notifications.OpenedBy());
  // Id 7 is still an hour away, so the single card can only be the one about 8, although OpenedBy
  // was asked twice.
  Step(2);
  const auto cards = FindAllComponents<NotificationCard>();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_THAT(cards[0]->text->Text(), testing::HasSubstr("No notification 8 is planned"));

  EXPECT_TRUE(notifications.IsAllowed());
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "never"}})");
  EXPECT_FALSE(notifications.IsAllowed());
  EXPECT_EQ(Await(notifications.RequestPermissionAsync()), NotificationPermission::DeniedForGood);
  LoadConfigText(R"({"notifications": {"allowed": false, "answer": "allow"}})");
  EXPECT_EQ(Await(notifications.RequestPermissionAsync()), NotificationPermission::Allowed);
  Restart();
  LoadConfigText(R"({"notifications": {"allowed": false}})");
  // The config refuses again, so only the permission granted before the restart can make this
  // true.
  EXPECT_TRUE(LocalNotifications().IsAllowed());
}

// Junk, a folder, a pipe or a link in the plan's place is set aside, and the next plan is kept.
TEST_F(LocalNotificationsTest, ADamagedPlanIsSetAsideWithAWarning) {
  const std::filesystem::path file = DataPath(LocalNotifications::kFile);
  // Opening a pipe that has no writer can block a reader, and the link points at a file that does
  // not exist.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"junk", [&] { WriteFileAtomically(file, "{not json"); }},
      {"a folder", [&] { std::filesystem::create_directories(file / "inside"); }},
      {"a pipe", [&] { mkfifo(file.c_str(), 0600); }},
      {"a link", [&] { std::filesystem::create_symlink(DataPath("elsewhere.json"), file); }},
  };
  for (const auto& [name, plant] : cases) {
    std::filesystem::remove_all(file);
    plant();
    {
      LocalNotifications notifications;
      EXPECT_TRUE(notifications.Records().empty()) << name;
      notifications.Send(At(1, 1));
    }
    EXPECT_EQ(LocalNotifications().Records().size(), 1u) << name;
    // Looks at the link itself: following it would find no target and report it as absent.
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::symlink_status(file.string() + ".damaged")))
        << name;
  }
  // Saving through the link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(DataPath("elsewhere.json")));
  EXPECT_TRUE(Logged("notifications.json is unreadable"));
}

// As a read-only settings file is: said once, and the game goes on with the plan in hand.
TEST_F(LocalNotificationsTest, AFolderThatCannotBeWrittenIsSaidOnce) {
  // Two sends mean two plans to save, yet one warning, and both records stay in memory.
  EXPECT_TRUE(SucceedsWithReadOnly(DataRoot(), [this] {
    LocalNotifications notifications;
    notifications.Send(At(1, 1));
    notifications.Send(At(2, 1));
    return notifications.Records().size() == 2 && LogCount("cannot write") == 1 &&
           LogCount("notifications are not kept") == 1;
  }));
}

}  // namespace
}  // namespace platform
