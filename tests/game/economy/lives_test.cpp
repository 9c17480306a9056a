/*
 * Checks how lives run out, come back with time and are covered by an unlimited period. The first
 * tests build a LifeManager of their own over a clock the fixture holds still at noon, so the
 * waits come out exact; the later ones use the game's services and let game time pass with Advance
 * and Step. Saved settings carry state from one manager or launch to the next, which is why values
 * are stored, or Kill is called, before the object under test starts. TakeEvents shows which
 * source was credited for each gain.
 */
#include "engine/base/time.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

TimeSpan Minutes(double count) { return TimeSpan::FromMinutes(count); }

class LivesTest : public EconomyTest {
 protected:
  // Takes the time as text, so that a case can store a date that does not parse, and a count below
  // zero.
  void StoreLives(int count, const std::string& nextLifeTime) {
    Settings::SetInt(LifeManager::KEY_LIFE_COUNT, count);
    Settings::SetString(LifeManager::KEY_NEXT_LIFE_TIME, nextLifeTime);
  }
  // The clock reads the fixture's field at each call, so changing now also moves time for a
  // manager that already exists. The manager must not outlive the fixture.
  LifeManager AtNoon() {
    return LifeManager([this] { return now; });
  }

  DateTime now = DateTime::Utc(2026, 12, 20, 12);
};

TEST_F(LivesTest, CatchUpWithTheTimeAway) {
  struct Case {
    int stored;
    std::string next;
    int lives;
    double minutesToNext;
  };
  // With the first row the life due at 10:25 is followed by those of 10:55, 11:25 and 11:55, which
  // makes four, and the next is due at 12:25, 25 minutes away. A life due exactly now is granted.
  // A wait longer than one cycle of 30 minutes is cut to 30. A time that cannot be read counts as
  // due now: one life and a new full cycle. A count of -7 is taken as 0 before that life is added.
  for (const Case& row : std::initializer_list<Case>{
           {0, "12/20/2026 10:25:00", 4, 25},
           {3, "12/20/2026 12:00:00", 4, 30},
           {2, "12/20/2026 12:10:00", 2, 10},
           {2, "12/25/2026 12:00:00", 2, 30},  // The clock has been set back.
           {-7, "13/45/2026 99:00:00", 1, 30},
           {1, "soon", 2, 30},
       }) {
    SCOPED_TRACE(row.next);
    // The values must be in the settings before the manager is made, since it catches up from
    // them.
    StoreLives(row.stored, row.next);
    const LifeManager lives = AtNoon();
    EXPECT_EQ(lives.LifeCount(), row.lives);
    EXPECT_EQ(lives.LifeRegenRemainingTime(), Minutes(row.minutesToNext));
  }
  EXPECT_EQ(TakeEvents().at(0), R"(c_life_refill {"source":"time_offline","amount":4})");
  // A due time some two thousand years back would earn millions of lives; the count has to stop at
  // the full five.
  StoreLives(0, "01/01/0001 00:00:00");
  EXPECT_TRUE(AtNoon().IsLifeFull());
}

TEST_F(LivesTest, ARunningCycleKeepsItsTime) {
  LifeManager lives = AtNoon();
  EXPECT_FALSE(lives.AddLife("ad"));
  // The loss from a full count at 12:00 starts the cycle, so the next life is due at 12:30.
  lives.LoseLife();
  EXPECT_EQ(Settings::GetString(LifeManager::KEY_NEXT_LIFE_TIME), "12/20/2026 12:30:00");
  now += Minutes(20);
  EXPECT_TRUE(lives.AddLife("ad"));
  // At 12:20 the count is back to five and then falls to none. The cycle begun at 12:00 was not
  // restarted by the full count in between, so 10 minutes remain and not 30.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(lives.LoseLife());
  EXPECT_EQ(lives.LifeRegenRemainingTime(), Minutes(10));
  EXPECT_FALSE(lives.LoseLife());
  EXPECT_FALSE(lives.HasLives());

  // At 12:30 one life is due. The refill credits it to time first and only then the four that are
  // left to the bulbs, which keeps the sources in the events apart.
  now += Minutes(10);
  EXPECT_TRUE(lives.RefillAllLives("bulb"));
  EXPECT_FALSE(lives.RefillAllLives("bulb"));
  EXPECT_EQ(TakeEvents(), (Texts{R"(c_life_refill {"source":"ad","amount":1})",
                                 R"(c_life_refill {"source":"time","amount":1})",
                                 R"(c_life_refill {"source":"bulb","amount":4})"}));
}

TEST_F(LivesTest, AListenerThatAsksForDueLivesDoesNotUndoALoss) {
  LifeManager lives = AtNoon();
  // The listener runs inside LoseLife. The new due time must already be in place when listeners
  // are called, or a due time from the past could hand the lost life straight back.
  lives.OnLifeCountChanged.Subscribe([&] { lives.GrantDueLives(); });
  lives.LoseLife();
  EXPECT_EQ(lives.LifeCount(), 4);
}

TEST_F(LivesTest, CloudRestoreIsCappedAndReconciled) {
  LifeManager lives = AtNoon();
  lives.OnLifeCountChanged.Subscribe([] { ADD_FAILURE(); });
  // A due time 300 minutes ahead is cut to one cycle. In the second restore the time is 11:20, so
  // lives for 11:20 and 11:50 are added: 1 + 2 = 3. Listeners stay silent in both.
  lives.ApplyCloudRestore(1, now + Minutes(300));
  EXPECT_EQ(lives.LifeRegenRemainingTime(), Minutes(30));
  lives.ApplyCloudRestore(1, now - Minutes(40));
  EXPECT_EQ(Settings::GetInt(LifeManager::KEY_LIFE_COUNT), 3);
  EXPECT_EQ(TakeEvents(), Texts{R"(c_life_refill {"source":"time_restore","amount":2})"});
}

TEST_F(LivesTest, TheCountdownRunsOnlyWhileItIsNeeded) {
  Lives().ApplyCloudRestore(3, DateTime::UtcNow().AddSeconds(3));
  int ticks = 0;
  Lives().OnCooldownChanged.Subscribe([&] { ++ticks; });
  // After this pair one need is registered, as the single decrease further down is enough to stop
  // the ticks.
  Lives().DecreaseTimerNeed();
  Lives().IncreaseTimerNeed();
  Advance(4.5);
  EXPECT_EQ(Lives().LifeCount(), 4);
  EXPECT_GE(ticks, 5);

  Lives().DecreaseTimerNeed();
  ticks = 0;
  Advance(3);
  EXPECT_EQ(ticks, 0);
}

TEST_F(LivesTest, EternalLifeCoversLossesUntilItEnds) {
  Lives().ApplyCloudRestore(0, DateTime::UtcNow() + Minutes(30));
  // Activation is refused until the countdowns have been started.
  EXPECT_FALSE(EternalLife().Activate(Minutes(1), "iap"));
  EXPECT_TRUE(Logged("Eternal Life could not be activated"));

  StartCountdowns();
  int starts = 0, ends = 0;
  EternalLife().OnStarted.Subscribe([&] { ++starts; });
  EternalLife().OnEnded.Subscribe([&] { ++ends; });
  EternalLife().Activate(TimeSpan::FromSeconds(2), "iap");
  // A second activation extends the running one, 2 + 1 = 3 seconds, and does not raise OnStarted
  // again.
  EternalLife().Activate(TimeSpan::FromSeconds(1), "iap");
  EXPECT_EQ(EternalLife().RemainingTime(), TimeSpan::FromSeconds(3));
  // The real count is 0 here, so both answers come from Eternal Life. When it ends, HasLives is
  // false again.
  EXPECT_TRUE(Lives().HasLives() && Lives().LoseLife());
  EXPECT_FALSE(GameServices::Get<AdFreeManager>().IsActive());
  Advance(3.5);
  EXPECT_FALSE(Lives().HasLives());

  // This is a second start, after one end. The 90 seconds are reported as 1 whole minute.
  EternalLife().Activate(TimeSpan::FromSeconds(90), "gift");
  EXPECT_EQ(std::pair(starts, ends), std::pair(2, 1));
  EXPECT_EQ(TakeEvents().back(),
            R"(c_eternal_life_activated {"source":"gift","duration_minutes":1,"level_no":0})");
}

TEST_F(LivesTest, AnEntitlementOutlastsTheGameButDoesNotEndTwice) {
  StartCountdowns();
  EternalLife().Activate(Minutes(10), "iap");
  Step(2);
  Kill();
  EXPECT_FALSE(EternalLife().IsActive());
  StartCountdowns();
  EXPECT_TRUE(EternalLife().IsActive());

  Kill();
  // The hour outlasts the ten minutes while the game is closed. The next launch finds the
  // entitlement over without raising OnEnded.
  Time::ShiftUtc(3600);
  EternalLife().OnEnded.Subscribe([] { ADD_FAILURE(); });
  StartCountdowns();
  Step(2);
  EXPECT_FALSE(EternalLife().IsActive());
}

TEST_F(LivesTest, PausedImmunityStaysActiveAndCanBeExtended) {
  StartCountdowns();
  FailImmunityManager immunity;
  immunity.Activate(Minutes(1), "gift");
  immunity.Pause();
  // Activating while paused adds a minute but does not resume: two seconds later the full two
  // minutes are still there.
  immunity.Activate(Minutes(1), "gift");
  Advance(2);
  EXPECT_EQ(immunity.RemainingTime(), Minutes(2));
  immunity.Resume();
  Advance(1.5);
  EXPECT_LT(immunity.RemainingTime(), Minutes(2));
  immunity.Deactivate();
  EXPECT_FALSE(immunity.IsActive());
}

}  // namespace
}  // namespace pondero
