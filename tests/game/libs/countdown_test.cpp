/*
 * Checks countdowns across pauses, restarts, wrong clocks and damaged saves. Launch starts the
 * manager on a counting storage and a clock that may be skewed, and Relaunch restarts the engine
 * with the true time shifted, as if the game had been closed. Settings outlive the restart, so the
 * new manager finds what the old one stored. Calling trust on the clock removes its skew, and the
 * manager then corrects what it had reckoned by the device.
 */
#include "engine/storage/settings.h"
#include "game/libs/countdown/storage/player_prefs_countdown_storage.h"
#include "game/libs/countdown/tarvo_countdown_helper.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"
#include "game/libs/countdown/time_provider.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using enum TarvoCountdownStatus;
using Manager = TarvoCountdownManager;

constexpr TimeSpan Minutes(double count) { return TimeSpan::FromMinutes(count); }

// The engine's clock tells the true time; the device is off by some minutes until it is trusted.
struct SkewedTime : ITimeProvider {
  DateTime UtcNow() const override {
    // On being trusted the clock jumps by the skew at once, and the latch keeps it right from then
    // on.
    return DateTime::UtcNow() + (IsTrusted() ? TimeSpan() : skew);
  }
  bool IsTrusted() const override { return trust.HasHappened(); }
  LatchedEvent<>& OnTimeTrusted() override { return trust; }

  TimeSpan skew;
  LatchedEvent<> trust;
};

struct CountingStorage : PlayerPrefsCountdownStorage {
  Task<> SaveAsync(std::string category, std::string json) override {
    // Counted before the throw, so a failed save is in the total too. With failingSave at 0 none
    // fails, since the count starts at 1.
    if (++saves == failingSave) throw IoError("disk on fire");
    co_await PlayerPrefsCountdownStorage::SaveAsync(category, json);
  }

  int saves = 0;
  int failingSave = 0;
};

class CountdownTest : public EngineTest {
 protected:
  // Without a skew the time is trusted from the start.
  void Launch(std::optional<double> skewMinutes = {}) {
    _time = std::make_shared<SkewedTime>();
    _time->skew = Minutes(skewMinutes.value_or(0));
    // Trust comes before the manager starts, so it never sees an untrusted clock. A skew of 0 is
    // not the same as none: the clock is right but not trusted.
    if (!skewMinutes) _time->trust();
    _storage = std::make_shared<CountingStorage>();
    Await(Manager::InitAsync(_storage, _time));
  }

  void Relaunch(double minutesAway, std::optional<double> skewMinutes = {}) {
    // Saves are written as frames pass, so one is run before the restart. The time is shifted
    // between the two managers: the old one must not see the jump, and the new one must load after
    // it.
    Step();
    Restart();
    Time::ShiftUtc(minutesAway * 60);
    Launch(skewMinutes);
  }

  static CountdownPtr Create(CountdownOptions options = {}) {
    return Manager::CreateCountdown("life", "gifts", Minutes(10), options);
  }
  static CountdownPtr Life() { return Manager::GetCountdown("life"); }
  // Rounding hides the few frames that pass while a test runs.
  static long MinutesLeft() { return std::lround(Life()->RemainingTime().TotalMinutes()); }
  static std::string Stored(const std::string& key) {
    return Settings::GetString("com.tarvo.countdown." + key);
  }

  std::shared_ptr<SkewedTime> _time;
  std::shared_ptr<CountingStorage> _storage;
  Owner _listener;
};

TEST_F(CountdownTest, TellsItsStoryInWholeSeconds) {
  Launch();
  const CountdownPtr egg = Manager::CreateCountdown("egg", "", TimeSpan::FromSeconds(2.5));
  std::string story;
  _listener.On(egg->onStart, [&](bool isFresh) { story += isFresh ? "start " : "resume "; });
  _listener.On(egg->onPause, [&] { story += "pause "; });
  _listener.On(egg->onEnd, [&] { story += "end "; });
  _listener.On(egg->onRemainingTimeChange,
               [&](TimeSpan left) { story += fmt::format("{} ", left.TotalSeconds()); });
  Advance(1.1);
  const DateTime end = *egg->EndTime();
  Manager::PauseAll();
  Advance(5);
  Manager::ResumeAll();
  EXPECT_NEAR((*egg->EndTime() - end).TotalSeconds(), 5, 0.05);
  // 1.1 + 1.6 seconds go past 2.5, so it ends. The changes come a second apart counted from 2.5,
  // and the last step goes to 0.
  Advance(1.6);
  // Adding time to an ended countdown starts it afresh, which is why the story closes with "start"
  // and not "resume".
  egg->AddTime(TimeSpan::FromSeconds(7));
  EXPECT_EQ(story, "resume 2.5 1.5 pause resume 0.5 0 end 7 start ");
}

TEST_F(CountdownTest, ReadsAndWritesTheStoredForm) {
  const std::string document =
      R"([{"id":"life","category":"gifts","initialDuration":"1.00:00:00","runOnlyGameplay":false,)"
      R"("useUnscaledTime":true,"remainingTime":"00:04:00","pauseDateTime":"2025-03-01T10:00:00Z",)"
      R"("endTime":"2025-03-01T10:04:00Z","fraudBehavior":2,"maxRemainingTime":"00:04:00",)"
      R"("status":"Paused","v":2}])";
  PlayerPrefsCountdownStorage().SaveAsync("gifts", document);
  Launch(0);
  // Creating and deleting another one in the category makes the manager write it again, and the
  // text must come out exactly as it was read.
  Manager::CreateCountdown("other", "gifts", Minutes(1));
  Manager::DeleteCountdown("other");
  EXPECT_EQ(Stored("data.gifts"), document);

  Life()->ResumeCountdown();
  // A paused countdown goes on from its remaining time. The stored end time is left aside.
  EXPECT_EQ(Life()->EndTime(), DateTime::UtcNow() + Minutes(4));
}

TEST_F(CountdownTest, GoesOnWhileTheGameIsClosedButNeverGainsTime) {
  Launch();
  Create();
  const CountdownPtr played =
      Manager::CreateCountdown("played", "", Minutes(5), {.runOnlyGameplay = true});
  Relaunch(4);
  EXPECT_EQ(MinutesLeft(), 6);
  // The clock goes back ten hours, but the time left stays at 6 minutes instead of growing.
  Relaunch(-600);
  EXPECT_EQ(MinutesLeft(), 6);
  EXPECT_TRUE(Logged("moved back: life"));
  Relaunch(7);
  EXPECT_EQ(Life()->Status(), End);
  // This one counts just while the game runs, so none of the time away is taken from it.
  EXPECT_EQ(Manager::GetCountdown("played")->RemainingTime(), Minutes(5));
}

TEST_F(CountdownTest, TrustedTimeCorrectsADeviceClockThatIsBehind) {
  Launch();
  Create();
  Relaunch(3, -60);
  // The device seems to be 57 minutes before the start, so 10 + 57 = 67 are left. That stands
  // until the time is trusted, and then 10 - 3 = 7.
  EXPECT_EQ(MinutesLeft(), 67);
  _time->trust();
  EXPECT_EQ(MinutesLeft(), 7);

  Relaunch(30, -60);
  // By the device it is 27 minutes before the start, though in truth 33 after it, so it runs on
  // until trust ends it.
  ASSERT_TRUE(Life()->IsRunning());
  _time->trust();
  EXPECT_EQ(Life()->Status(), End);
}

TEST_F(CountdownTest, TrustedTimeUndoesAnEndByADeviceClockThatIsAhead) {
  Launch();
  Create();
  Relaunch(3, +60);
  EXPECT_EQ(Life()->Status(), End);
  Relaunch(4, +60);  // Still unverified, so still not for good.
  int starts = 0;
  // The subscription must be kept, as letting go of it stops the callback.
  const auto subscription = TarvoCountdownHelper::SubscribeOnStart("life", [&](bool) { ++starts; });
  _time->trust();
  // 3 + 4 minutes have truly passed of the 10, so the countdown is running again and tells its
  // start once.
  EXPECT_EQ(MinutesLeft(), 3);
  EXPECT_EQ(starts, 1);
}

TEST_F(CountdownTest, OneStartedByTheDeviceClockIsAnchoredAnew) {
  Launch(+60);
  Create();
  // The end was set by a clock an hour ahead. Were it not moved back by that hour here, 66 minutes
  // would be left after the relaunch and not 6.
  _time->trust();
  Relaunch(4);
  EXPECT_EQ(MinutesLeft(), 6);
}

TEST_F(CountdownTest, WritesAreRationedAndSurviveAFailingStorage) {
  Launch();
  _storage->failingSave = 2;
  Create();
  Advance(35);
  // 35 seconds of ticking lead to four saves, the failed second one among them, and not to one for
  // each tick.
  EXPECT_EQ(_storage->saves, 4);
  EXPECT_TRUE(Logged("disk on fire"));
  Life()->PauseCountdown();
  Step();
  EXPECT_THAT(Stored("data.gifts"), testing::HasSubstr("Paused"));

  // The same ID in another category moves the countdown there. A category called "meta" does not
  // clash with the list of categories, since its data is kept under "data.meta".
  Manager::CreateCountdown("life", "meta", Minutes(1));
  EXPECT_EQ(Stored("meta"), R"(["meta"])");
  EXPECT_EQ(Stored("data.gifts"), "");
}

TEST_F(CountdownTest, SkipsWhatIsWrongInTheSave) {
  const std::string life = R"({"id":"life","category":"a","remainingTime":"00:02:00"})";
  PlayerPrefsCountdownStorage storage;
  storage.SaveAsync("a", "[null, {}, " + life + "]");
  storage.SaveAsync("b", "[" + life + "]");
  storage.SaveAsync("c", "null");
  storage.SaveAsync("d", "[{");
  Launch();
  EXPECT_TRUE(Life()->IsRunning());
  // The first "life" wins, and category b, left with nothing but the duplicate, drops out of the
  // list. The unreadable c and d stay in it.
  EXPECT_EQ(Stored("meta"), R"(["a","c","d"])");
  EXPECT_EQ(LogCount("without an ID"), 2);
  EXPECT_TRUE(Logged("'c' holds no countdown list"));
  EXPECT_TRUE(Logged("Failed to deserialize countdowns for category 'd'"));
}

TEST_F(CountdownTest, ASubscriptionFollowsItsIdAndMayDeleteFromItsCallback) {
  int ends = 0;
  auto subscription = TarvoCountdownHelper::SubscribeOnEnd("life", [&] {
    ++ends;
    Manager::DeleteCountdown("life");
  });
  // Before the manager is up nothing is created, but the subscription already stands and waits for
  // its ID.
  EXPECT_FALSE(Create());
  Launch();
  Create()->EndCountdown();
  // A new countdown under the same ID is followed too, though the first was deleted from within
  // its own end event.
  Manager::CreateCountdown("life", "", TimeSpan::FromSeconds(1));
  Advance(2);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(Life());

  Create();
  subscription.reset();
  Life()->EndCountdown();
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace pondero
