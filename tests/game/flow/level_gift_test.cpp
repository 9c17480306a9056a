/*
 * Checks a gift of bulbs that is earned by completing one configured level and paid once.
 * Completing the level stores the gift as earned and requests a stop, IsDue tells whether it may
 * be shown now, and Claim pays it. The state lives in the settings, and the service reaches
 * everything else through callbacks that the fixture answers from its fields.
 */
#include "engine/storage/settings.h"
#include "game/flow/gift/level_gift_service.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class LevelGiftTest : public EngineTest {
 protected:
  LevelGiftConfig config;
  LevelType levelType = LevelType::Main;
  bool isHeld = false;
  int bulbs = 0, stops = 0;
  List<std::function<void()>> waits;
  std::shared_ptr<ILevelGiftStore> store = std::make_shared<PlayerPrefsLevelGiftStore>();
  // The store is copied in here, so it must be declared above. The other fields are read through
  // callbacks and can change at any time.
  LevelGiftService gift{{.config = [this] { return config; },
                         .store = store,
                         .levelType = [this] { return levelType; },
                         .isProgressHeld = [this] { return isHeld; },
                         .addBulb = [this](int amount, auto) { bulbs += amount; },
                         .requestStop = [this] { ++stops; },
                         .whenHoldEnds = [this](auto callback) { waits.push_back(callback); }}};
};

TEST_F(LevelGiftTest, OnlyTheConfiguredMainLevelEarnsItAndItPaysOnce) {
  // Each of these three calls misses one condition: the level number, the level type or the
  // enabled switch.
  gift.OnLevelCompletedFirstTime(1);
  levelType = LevelType::Daily;
  gift.OnLevelCompletedFirstTime(2);
  levelType = LevelType::Main;
  config.enabled = false;
  gift.OnLevelCompletedFirstTime(2);
  config.enabled = true;
  EXPECT_FALSE(gift.IsDue() || gift.Claim(500));

  gift.OnLevelCompletedFirstTime(2);
  EXPECT_TRUE(gift.IsDue() && gift.Claim(500));
  // A restore withdraws only an unclaimed gift. Clearing a claimed one would let the next
  // completion pay again.
  LevelGiftService::WithdrawOnCloudRestore(*store);
  gift.OnLevelCompletedFirstTime(2);
  EXPECT_FALSE(gift.IsDue() || gift.Claim(500));
  EXPECT_EQ(bulbs, 500);
  EXPECT_EQ(stops, 1);
}

TEST_F(LevelGiftTest, ItWaitsOutAProgressHoldAndARestoreWithdrawsIt) {
  gift.OnLevelCompletedFirstTime(2);
  isHeld = true;
  // Asking twice during a hold registers one callback, not two, so the stop is not requested
  // twice.
  EXPECT_FALSE(gift.IsDue() || gift.IsDue());
  ASSERT_EQ(waits.Count(), 1);
  waits[0]();
  EXPECT_EQ(stops, 2);

  EXPECT_FALSE(gift.IsDue());
  LevelGiftService::WithdrawOnCloudRestore(*store);
  // The restore took the gift away during the wait, so the callback must not request a stop for
  // it.
  waits[1]();
  EXPECT_EQ(stops, 2);
  EXPECT_FALSE(gift.Claim(500));
}

TEST_F(LevelGiftTest, ADamagedEntryCountsAsClaimed) {
  Settings::SetInt(PlayerPrefsLevelGiftStore::KEY, 7);
  // An unreadable state counts as claimed, so damage can't lead to a second payment.
  EXPECT_EQ(store->Read(), LevelGiftState::Claimed);
  EXPECT_TRUE(Logged("'tarvo.pondero.levelGift' holds 7, which is no state"));
  Settings::SetString(PlayerPrefsLevelGiftStore::KEY, "earned");
  EXPECT_EQ(store->Read(), LevelGiftState::Claimed);
}

}  // namespace
}  // namespace pondero
