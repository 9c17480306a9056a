/*
 * Checks that achievements are counted on the device first and reach the games service when the
 * player is signed in. FakeGames answers inside the call, so results can be compared at once, and
 * its flags choose between a known player, a failing service and a signed-out one.
 * AchievementManager is static: Init must come first, Clear ends a session, and progress and
 * waiting unlocks live on in the settings between the two.
 */
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/extras/achievements/achievement_local_state.h"
#include "game/extras/achievements/achievement_manager.h"
#include "platform/games_service.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using enum AchievementType;
using platform::GamesSignInStatus;
using testing::ElementsAre;
using testing::IsEmpty;

// A games service that answers at once, and records what it was sent.
struct FakeGames final : platform::IGamesService {
  void SignInSilently(std::function<void(GamesSignInStatus)> onDone) override {
    // A silent sign-in succeeds only for a player who is already known; otherwise the manager has
    // to wait for SignIn.
    signedIn = knowsPlayer;
    onDone(signedIn ? GamesSignInStatus::Success : GamesSignInStatus::SignInRequired);
  }
  void SignIn(std::function<void(GamesSignInStatus)> onDone) override {
    // Signing in openly also makes the player known, so later silent attempts succeed.
    signedIn = knowsPlayer = true;
    onDone(GamesSignInStatus::Success);
  }
  bool IsSignedIn() override { return signedIn; }
  void Unlock(const std::string& id, std::function<void(bool)> onDone) override {
    // The call is recorded even if it is about to fail, so sent shows attempts and not successes.
    sent.push_back("unlock " + id);
    onDone(!fails);
  }
  void SetStepsAtLeast(const std::string& id, int steps,
                       std::function<void(bool)> onDone) override {
    sent.push_back(fmt::format("steps {} {}", id, steps));
    onDone(!fails);
  }

  bool knowsPlayer = false, signedIn = false, fails = false;
  std::vector<std::string> sent;
};

class AchievementsTest : public EngineTest {
 protected:
  AchievementsTest() : games(engine::Wire<platform::IGamesService, FakeGames>()) {}
  // The manager is static and would keep its session into the next test. This runs before the base
  // class is destroyed, while the engine is still up.
  ~AchievementsTest() override { AchievementManager::Clear(); }

  FakeGames& games;
};

TEST_F(AchievementsTest, StepsCountedSignedOutAreReportedAtSignInUpToTheTarget) {
  AchievementManager::Init();
  // Six steps go past the target of five. The local count keeps all six, but nothing is unlocked
  // or sent while the player is signed out.
  for (int i = 0; i < 6; ++i) AchievementManager::Increment(HintBeginner, 1);
  EXPECT_EQ(AchievementManager::GetLocalProgress(HintBeginner), 6);
  EXPECT_FALSE(AchievementManager::IsUnlockedLocally(HintBeginner));
  EXPECT_THAT(games.sent, IsEmpty());

  AchievementManager::SignIn();
  // The reported number is cut to the target, 5 instead of 6. Reaching it unlocks the achievement,
  // after which further steps are neither counted nor sent.
  EXPECT_THAT(games.sent, ElementsAre("steps pondero.achievement.beginner 5"));
  EXPECT_TRUE(AchievementManager::IsUnlockedLocally(HintBeginner));
  AchievementManager::Increment(HintBeginner, 1);
  EXPECT_EQ(AchievementManager::GetLocalProgress(HintBeginner), 6);
  EXPECT_EQ(games.sent.size(), 1u);
}

TEST_F(AchievementsTest, OneShotAchievementsUnlockOnAnyPositiveStepAndIgnoreTheRest) {
  AchievementManager::Init();
  AchievementManager::Increment(FirstPondero, 0);
  AchievementManager::Increment(FirstCluePlease, -2);
  EXPECT_THAT(AchievementLocalState::GetPendingUnlocks(), IsEmpty());
  EXPECT_EQ(AchievementManager::GetLocalProgress(FirstCluePlease), 0);

  // For a one-shot achievement any positive number of steps means an unlock, so 3 acts like 1.
  AchievementManager::Increment(ToErrIsHuman, 3);
  AchievementManager::Unlock(FirstPondero);
  // Already waiting from the step above, so it is not added twice and keeps its place at the
  // front.
  AchievementManager::Unlock(ToErrIsHuman);
  EXPECT_EQ(Settings::GetString(AchievementLocalState::PENDING_UNLOCKS_KEY),
            "ToErrIsHuman;FirstPondero");
}

TEST_F(AchievementsTest, AFailedUnlockWaitsAndGoesAgainWithTheNextSignIn) {
  games.knowsPlayer = true;
  games.fails = true;
  AchievementManager::Init();
  AchievementManager::Unlock(ZibboQuestVictor);
  // The service refused, so the unlock stays in the list and the achievement does not count as
  // unlocked.
  EXPECT_THAT(AchievementLocalState::GetPendingUnlocks(), ElementsAre(ZibboQuestVictor));
  EXPECT_FALSE(AchievementManager::IsUnlockedLocally(ZibboQuestVictor));

  // The next start signs in silently and sends what waits.
  AchievementManager::Clear();
  games.fails = false;
  // Forgets the failed attempt, so that the entry found below can only come from the new session.
  games.sent.clear();
  AchievementManager::Init();
  EXPECT_THAT(games.sent, ElementsAre("unlock pondero.achievement.quest"));
  EXPECT_TRUE(AchievementManager::IsUnlockedLocally(ZibboQuestVictor));
  EXPECT_THAT(AchievementLocalState::GetPendingUnlocks(), IsEmpty());
}

// Calls made before Init are dropped, not stored for later.
TEST_F(AchievementsTest, NothingHappensBeforeInit) {
  AchievementManager::Unlock(FirstPondero);
  AchievementManager::Increment(Master, 4);
  EXPECT_FALSE(Settings::Has(AchievementLocalState::PENDING_UNLOCKS_KEY));
  EXPECT_EQ(AchievementManager::GetLocalProgress(Master), 0);
}

TEST_F(AchievementsTest, AStoredPendingListKeepsOnlyWhatNamesAnAchievement) {
  Settings::SetString(AchievementLocalState::PENDING_UNLOCKS_KEY, "HintManiac;;Nobody;3;20;-1");
  // The number 3 is accepted as the value of ZibboWarmUp. Unknown names, gaps and the numbers 20
  // and -1, which match no achievement, are left out.
  EXPECT_THAT(AchievementLocalState::GetPendingUnlocks(), ElementsAre(HintManiac, ZibboWarmUp));
  // Adding writes the whole list again from what could be read, so the entries left out disappear
  // from storage and the number is replaced by its name.
  AchievementLocalState::AddPendingUnlock(DailyStarter);
  EXPECT_EQ(Settings::GetString(AchievementLocalState::PENDING_UNLOCKS_KEY),
            "HintManiac;ZibboWarmUp;DailyStarter");
}

TEST_F(AchievementsTest, ResetReturnsEveryAchievementToLockedOnTheDevice) {
  games.knowsPlayer = true;
  AchievementManager::Init();
  AchievementManager::Increment(ThreeDayStreak, 3);
  // Three of seven steps leave this one unfinished, so the reset is checked on an unlocked
  // achievement and on partial progress.
  AchievementManager::Increment(SevenDayStreak, 3);
  ASSERT_TRUE(AchievementManager::IsUnlockedLocally(ThreeDayStreak));
  AchievementManager::ResetLocalState();
  EXPECT_FALSE(AchievementManager::IsUnlockedLocally(ThreeDayStreak));
  EXPECT_EQ(AchievementManager::GetLocalProgress(SevenDayStreak), 0);
}

TEST(AchievementIdsTest, TheTableAnswersBothWays) {
  EXPECT_EQ(AchievementIds::GetIosId(HintBeginner), "ach_pondero_beginner");
  EXPECT_EQ(AchievementIds::GetTypeFromIosId("ach_pondero_7day"), SevenDayStreak);
  // An identifier that is not in the table gives no value instead of some default achievement.
  EXPECT_EQ(AchievementIds::GetTypeFromIosId(""), std::nullopt);
  EXPECT_EQ(AchievementIds::GetTarget(CenturyZibbo), 125);
  EXPECT_EQ(AchievementIds::GetTarget(DailyStarter), 0);
}

}  // namespace
}  // namespace pondero
