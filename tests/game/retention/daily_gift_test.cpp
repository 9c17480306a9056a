/*
 * Tests the daily gift's streak, its cooldown until local midnight, its payment and its table of
 * amounts. The manager reads the time from the fixture and pays through a fake delivery that
 * stamps payments with that same time, so moving one field moves both. A claim is paid under an id
 * and acknowledged once it has been recorded; a payment left unacknowledged is picked up at the
 * next start. Tests must set the time they need before Init.
 */
#include "engine/storage/settings.h"
#include "game/retention/daily_gift/daily_gift_configs.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/daily_gift/my_daily_gift_manager.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace DG = DailyGiftManager;

class FakeDelivery final : public IDailyGiftRewardDelivery {
 public:
  bool fails = false;
  std::map<std::string, DateTime> paid;  // Not yet acknowledged.
  int bulbs = 0;
  std::function<DateTime()> now;

  bool Deliver(const std::string& id, int amount, bool) override {
    if (fails) return false;
    // Paying an open id again succeeds but adds no bulbs, so a repeated delivery cannot double the
    // gift.
    if (!paid.contains(id)) bulbs += amount;
    paid.emplace(id, now());
    return true;
  }
  // Gives the time of payment, not of asking, so that a claim finished late still counts for its
  // own day.
  std::optional<DateTime> GetPaidClaimTimeUtc(const std::string& id) override {
    const auto found = paid.find(id);
    return found != paid.end() ? std::optional(found->second) : std::nullopt;
  }
  void Acknowledge(const std::string& id) override { paid.erase(id); }
};

class DailyGiftTest : public EngineTest {
 protected:
  DateTime now = DateTime::Utc(2025, 6, 2, 9).WithKind(DateTimeKind::Utc);
  std::shared_ptr<FakeDelivery> delivery = std::make_shared<FakeDelivery>();
  int broken = 0;

  // Called by each test, and again after a restart. The callbacks read the fixture's fields when
  // called, so later changes to the time are seen without another Init.
  void Init() {
    delivery->now = [this] { return now; };
    DG::Init(
        {.gifts = [] { return DailyGiftConfigs::Gifts(); },
         .cooldown = [this] { return MyDailyGiftManager::CooldownUntilMidnight(now.ToLocal()); },
         .utcNow = [this] { return now; },
         .isRewardedAdReady = [] { return true; },
         .rewardDelivery = delivery});
    DG::OnStreakBroken().Subscribe([this] { ++broken; });
  }
  // A later visit: the menu that shows the countdown refreshes the state.
  void Visit(double hours) {
    now = now.AddHours(hours);
    // The pair leaves the number of countdown users as it was; only the refresh it causes is
    // wanted.
    DG::IncreaseTimerNeed();
    DG::DecreaseTimerNeed();
  }
};

TEST_F(DailyGiftTest, SevenDaysMakeAStreakThatStartsAgainAfterTheLast) {
  Init();
  EXPECT_EQ(DG::GiftState(), DailyGiftState::Ready);
  const List<int> expected{200, 200, 500, 300, 300, 300, 600};
  for (int day = 1; day <= 7; ++day) {
    DG::ClaimGift(false, {});
    EXPECT_EQ(DG::ClaimedGiftCount(), day);
    EXPECT_EQ(DG::GiftState(), DailyGiftState::Cooldown);
    DG::ClaimGift(false, {});  // Cooling down: nothing.
    EXPECT_EQ(DG::ClaimCount(), day);
    Visit(24);
  }
  // The plain amounts of the week: 200 + 200 + 500 + 300 + 300 + 300 + 600.
  EXPECT_EQ(delivery->bulbs, 2400);
  EXPECT_EQ(DG::ClaimedGiftCount(), 0);
  EXPECT_EQ(broken, 0);
  // Reward ids run on across streaks: after seven claims the next is 8, though the streak is back
  // at 0. Starting the ids again would reuse old ones.
  EXPECT_EQ(DG::RewardId(), "8");
  // The last visit moved the time a day past the seventh claim.
  EXPECT_EQ(Settings::GetString(DG::KEY_LAST_CLAIM_LOCAL_DATE),
            now.AddDays(-1).ToLocal().Format("yyyy-MM-dd"));
}

TEST_F(DailyGiftTest, AMissedDayBreaksTheStreakAndAClaimBeforeMidnightCoolsDownUntilThen) {
  // One minute before local midnight, so the cooldown is a minute and not a full day.
  now = DateTime::Now().Date().AddHours(23).AddMinutes(59).ToUtc();
  Init();
  DG::ClaimGift(false, {});
  EXPECT_EQ(DG::CooldownRemainingTime(), TimeSpan::FromMinutes(1));
  // 0.02 hours are 72 seconds, enough to cross midnight.
  Visit(0.02);
  EXPECT_EQ(DG::GiftState(), DailyGiftState::Ready);
  DG::ClaimGift(true, {});
  EXPECT_EQ(DG::ClaimedGiftCount(), 2);
  // The second gift was claimed with the advertisement, which pays 600 where the plain amount is
  // 200.
  EXPECT_EQ(delivery->bulbs, 200 + 600);

  // From just after midnight, 48 hours leave one whole calendar day without a claim.
  Visit(48);
  EXPECT_EQ(DG::ClaimedGiftCount(), 0);
  EXPECT_EQ(broken, 1);
  // The clock set back leaves the streak alone and the cooldown longer.
  DG::ClaimGift(false, {});
  Visit(-30);
  EXPECT_EQ(DG::ClaimedGiftCount(), 1);
  EXPECT_EQ(DG::GiftState(), DailyGiftState::Cooldown);
}

TEST_F(DailyGiftTest, AFailedPaymentChangesNothingAndAPaidClaimIsFinishedAtTheNextStart) {
  Init();
  delivery->fails = true;
  DG::ClaimGift(false, {});
  // The payment comes before the claim is recorded: when it fails, the gift stays ready and can be
  // tried again.
  EXPECT_EQ(DG::GiftState(), DailyGiftState::Ready);
  EXPECT_EQ(DG::ClaimCount(), 0);

  // Paid yesterday, and the game stopped before the claim was finished.
  delivery->fails = false;
  // Planted by hand under the first reward id, as if the delivery had paid and no acknowledgement
  // had followed.
  delivery->paid["1"] = now.AddDays(-1);
  Settings::Flush();
  Restart();
  Init();
  // Finishing the old claim counts it for yesterday and clears the open payment.
  EXPECT_EQ(DG::ClaimedGiftCount(), 1);
  EXPECT_EQ(DG::ClaimCount(), 1);
  EXPECT_TRUE(delivery->paid.empty());
  EXPECT_EQ(DG::GiftState(), DailyGiftState::Ready);  // Today's gift is still to be had.
  // Nothing was paid a second time: the planted payment added no bulbs of its own.
  EXPECT_EQ(delivery->bulbs, 0);
}

TEST_F(DailyGiftTest, TheGiftTableAlwaysHasSevenDays) {
  const auto plain = [](std::string_view json) {
    List<int> amounts;
    for (const DailyGiftData& gift : DailyGiftConfigs::Parse(json).Gifts)
      amounts.push_back(gift.CoinAmount);
    return amounts;
  };
  // A short list keeps its own two days and takes days three to seven from the defaults.
  EXPECT_EQ(plain(R"({"default_gifts": [100, 100]})"),
            (List<int>{100, 100, 500, 300, 300, 300, 600}));
  // Days after the seventh are cut off.
  EXPECT_EQ(plain(R"({"default_gifts": [1, 2, 3, 4, 5, 6, 7, 8, 9]})"),
            (List<int>{1, 2, 3, 4, 5, 6, 7}));
  // An empty list of advertisement amounts falls back to the defaults as well.
  EXPECT_EQ(DailyGiftConfigs::Parse(R"({"rewarded_gifts": []})").Gifts[6].RewardedCoinAmount, 1800);
  EXPECT_EQ(DailyGiftConfigs::Parse(R"({"auto_open_start_level": -4})").AutoOpenStartLevel, 0);
  EXPECT_EQ(plain("{"), plain(""));
  EXPECT_TRUE(Logged("Failed to parse DailyGiftConfigs JSON, using default values."));
}

}  // namespace
}  // namespace pondero
