/*
 * Takes event rewards through the ledger, from the pending record to delivery and acknowledgement,
 * and breaks off, damages or fills its saved document on the way. A reward must be paid once or
 * not at all, so the tests compare balances and document together. Minutes take one step more:
 * delivery notes them as owed, and they are applied when the countdowns run. A new wallet holds
 * 500 bulbs, so a prize of 100 makes 600.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/async/wait.h"
#include "game/economy/rewards/bulb_reward_claims.h"
#include "game/economy/rewards/game_reward_handlers.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/child_process.h"

namespace pondero {
namespace {

using Added = EventRewardAddResult;
using Status = EventRewardDeliveryStatus;
using Items = List<EventRewardItem>;

constexpr std::string_view kKey = KeyValueEventRewardStorage::KEY;

// Asked for at each call, so that after Reset or Kill the tests do not go on with an old service.
EventRewardService& Ledger() { return MyEventRewardsManager::Service(); }

using EventRewardsTest = EconomyTest;

TEST_F(EventRewardsTest, RefusesWhatItCouldNotPay) {
  struct Case {
    std::string event, reward;
    Items items;
    std::string source, reason;
  };
  const Items one{{"bulb", 1}};
  for (const Case& row : std::initializer_list<Case>{
           {"Quest", "1", one, "", "the event id must be"},
           {"quest", "a/b", one, "", "the reward id must be 1 to 128"},
           {"quest", std::string(129, 'x'), one, "", "the reward id must be 1 to 128"},
           {"quest", "1", one, "an-ad", "the source must be"},
           {"quest", "1", {}, "", "at least one item"},
           {"quest", "1", {{"bulb", 0}}, "", "the amount of 'bulb' must be positive"},
           {"quest", "1", {{"bulb", 1}, {"bulb", 2}}, "", "'bulb' appears more than once"},
       }) {
    // Without this, a reason logged for an earlier row could pass for this one's.
    ClearLog();
    EXPECT_EQ(Ledger().AddPending(row.event, row.reward, row.items, row.source), Added::Invalid);
    EXPECT_TRUE(Logged(row.reason)) << row.reason;
  }
  // The reward is well formed, but nothing here can pay its kind, so the answer differs from
  // Invalid.
  EXPECT_EQ(Ledger().AddPending("quest", "1", {{"fail_free", 5}}), Added::Unsupported);
  EXPECT_EQ(Ledger().Deliver("quest", "1").Status, Status::NotFound);
  // None of the refusals may have written anything.
  EXPECT_FALSE(Settings::Has(kKey));

  // The length is counted in characters, not in the bytes of their encoding.
  std::string accented;
  // In UTF-8 an accented e takes at least two bytes, so these 128 characters are well over 128
  // bytes and are still accepted; the 129th is refused.
  for (int i = 0; i < 128; ++i) accented += "é";
  EXPECT_EQ(Ledger().AddPending("quest", accented, one), Added::Added);
  EXPECT_EQ(Ledger().AddPending("quest", accented + "é", one), Added::Invalid);
}

TEST_F(EventRewardsTest, PaysOnceWhereverTheGameIsKilled) {
  const Items prize{{"bulb", 100}, {"skip", 2}, {"eternal_life", 30}};
  const std::vector<std::function<void()>> steps{
      [&] { Ledger().AddPending("quest", "run", prize); },
      [&] { Ledger().Deliver("quest", "run"); },
      [&] { Step(2); },
      [&] { Ledger().Acknowledge("quest", "run"); },
  };
  // The game is killed after the first "done" steps, from none to all four, and then all the steps
  // run again. With done at 2, the kill falls between the delivery and the frames that strike off
  // the owed minutes, so 30 minutes become 60.
  for (size_t done = 0; done <= steps.size(); ++done) {
    SCOPED_TRACE(done);
    Settings::DeleteAll();
    // Saves the emptied settings, so that the restart does not bring back the round before.
    Settings::Flush();
    Kill();
    StartCountdowns();
    for (size_t i = 0; i < done; ++i) steps[i]();
    Kill();
    StartCountdowns();
    Await(MyEventRewardsManager::ApplyOwedTimedRewardsAsync());
    for (const auto& step : steps) step();

    EXPECT_EQ(Wallet().BulbCount(), 600);
    EXPECT_EQ(Stock().Get(BoosterType::Skip), 2);
    // In the one frame before they are struck off, minutes are given again rather than lost.
    EXPECT_NEAR(EternalLife().RemainingTime().TotalMinutes(), done == 2 ? 60 : 30, 0.1);
    // The key stays under "delivered" after the acknowledgement; by it a repeated reward is
    // recognised.
    EXPECT_EQ(Settings::GetString(kKey),
              R"({"version":1,"pending":[],"delivered":["quest/run"],"owedTimed":[]})");
  }
}

TEST_F(EventRewardsTest, MinutesStayOwedUntilTheyCanBeApplied) {
  Ledger().AddPending("gift", "1", {{"ad_free", 10}});
  // The countdowns have not been started, so the wait ends with the minutes still on the owed
  // list.
  Await(Ledger().Deliver("gift", "1").TimedRewardsApplied);
  EXPECT_TRUE(Contains(Settings::GetString(kKey),
                       R"([{"eventId":"gift","rewardId":"1","kind":"ad_free","amount":10}])"));
  StartCountdowns();
  // Two runs at the same time must not both pay: the result is 10 minutes, not 20.
  Await(WhenAll(Ledger().ApplyOwedTimedRewardsAsync(), Ledger().ApplyOwedTimedRewardsAsync()));
  EXPECT_EQ(GameServices::Get<AdFreeManager>().RemainingTime(), TimeSpan::FromMinutes(10));
}

TEST_F(EventRewardsTest, AFailedCommitPutsEverythingBack) {
  // Fails at the commit, the point at which a delivery is to be saved, and so shows whether the
  // changes made before it are taken back.
  struct FullDisk : KeyValueEventRewardStorage {
    void Commit() override {
      if (isFull) throw IoError("No space left.");
    }
    bool isFull = false;
  };
  const auto disk = std::make_shared<FullDisk>();
  EventRewardService ledger(
      disk,
      {std::make_shared<BulbEventRewardHandler>(Wallet()),
       std::make_shared<BoosterEventRewardHandler>(Stock(), BoosterType::Hint)},
      DateTime::UtcNow);
  ledger.AddPending("quest", "1", {{"bulb", 100}, {"hint", 1}});
  const std::string recorded = Settings::GetString(kKey);

  disk->isFull = true;
  EXPECT_THROW(ledger.Deliver("quest", "1"), IoError);
  EXPECT_EQ(Settings::GetString(kKey), recorded);
  // Events have to wait for the commit, or a reward that was taken back would already be reported.
  EXPECT_EQ(TakeEvents(), Texts{});

  disk->isFull = false;
  EXPECT_EQ(ledger.Deliver("quest", "1").Status, Status::Delivered);
  EXPECT_EQ(Wallet().BulbCount(), 600);
  EXPECT_EQ(Stock().Get(BoosterType::Hint), 1);
}

// Where no save reaches the disk, the ledger's part waits in the settings beside the grants, for
// the next save that does: nothing is raised, the player keeps the reward, and it is paid once.
TEST_F(EventRewardsTest, ALedgerThatCannotBeSavedYetRaisesNothingAndPaysOnce) {
  Ledger().AddPending("quest", "1", {{"bulb", 100}});
  // The file size limit and the handling of the signal hold for a whole process, so they are
  // changed in a child and the other tests keep theirs.
  EXPECT_TRUE(Succeeds(InChild([&] {
    // Writing past the limit raises this signal, which by default ends the process. When it is
    // ignored, the write fails with an error that the game can handle.
    signal(SIGXFSZ, SIG_IGN);
    // The filler of 100 KiB cannot fit into 16 KiB, so saving fails. The hard limit is left open,
    // so that the soft one can be raised again below.
    rlimit limit{.rlim_cur = 16 << 10, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    Settings::SetString("big", std::string(100 << 10, 'x'));
    const bool delivered = Ledger().Deliver("quest", "1").Status == Status::Delivered;
    const bool told =
        Logged("kept until the settings can be saved") && Logged("The settings were not saved");
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    Settings::Delete("big");
    // The flush has to succeed before the kill, since the restart sees just what reached the disk:
    // the delivered key and the 100 bulbs together.
    if (!delivered || !told || !Settings::Flush()) return false;
    Kill();
    return Ledger().Deliver("quest", "1").Status == Status::AlreadyDelivered &&
           Wallet().BulbCount() == 600;
  })));
}

TEST_F(EventRewardsTest, AGrantThatDoesNotFitChangesNothing) {
  // The wallet is full, so one more bulb overflows. The hint stands before it in the reward and
  // shows that an earlier item is not granted when a later one fails.
  Wallet().SetBulbCountWithoutSave(kMaxInt);
  Ledger().AddPending("quest", "1", {{"hint", 1}, {"bulb", 1}});
  EXPECT_THROW(Ledger().Deliver("quest", "1"), OverflowError);
  EXPECT_EQ(Stock().Get(BoosterType::Hint), 0);
  EXPECT_FALSE(Ledger().Acknowledge("quest", "1"));
  EXPECT_EQ(Ledger().GetPending("quest").Count(), 1);
}

TEST_F(EventRewardsTest, ForgetsTheOldestKeyBeyondItsCapacity) {
  EventRewardStoreData full;
  for (int i = 0; i < 500; ++i) full.delivered.push_back(KeyOf("quest", std::to_string(i)));
  Settings::SetString(kKey, full.Serialize());
  EXPECT_EQ(Ledger().AddPending("quest", "0", {{"bulb", 1}}), Added::AlreadyDelivered);
  // The 500 keys fill the list, and this claim adds one more, which pushes out the oldest. So
  // quest/0 can be added again, while quest/1 is still known as delivered.
  BulbRewardClaims("gift").Deliver("1", 5);
  EXPECT_EQ(Ledger().AddPending("quest", "0", {{"bulb", 1}}), Added::Added);
  EXPECT_EQ(Ledger().AddPending("quest", "1", {{"bulb", 1}}), Added::AlreadyDelivered);
}

TEST_F(EventRewardsTest, ADamagedDocumentIsRepairedOrSetAside) {
  // Null lists count as empty, null entries are passed over and a date that cannot be read becomes
  // the earliest one, so the 7 bulbs are still paid.
  Settings::SetString(kKey, R"({"delivered":null,"pending":[null,{"eventId":"quest","rewardId":"1",
      "createdAtUtc":"then","items":[null,{"kind":"bulb","amount":7}]}]})");
  EXPECT_EQ(Ledger().GetPending("quest")[0].CreatedAtUtc, DateTime::Min());
  EXPECT_EQ(Ledger().Deliver("quest", "1").Items, (Items{{"bulb", 7}}));

  for (const char* damaged : {"{oops", "null", R"({"pending":7})"}) {
    // Drops the service, so that the next call reads the damaged text and not what was held in
    // memory.
    MyEventRewardsManager::Reset();
    Settings::SetString(kKey, damaged);
    EXPECT_TRUE(Ledger().GetPending("quest").empty());
    EXPECT_FALSE(Settings::Has(kKey));
    // The damaged text is kept under a key of its own, and the ledger begins again empty and
    // usable.
    EXPECT_EQ(Settings::GetString(KeyValueEventRewardStorage::UNREADABLE_KEY), damaged);
    EXPECT_EQ(Ledger().AddPending("quest", "1", {{"bulb", 1}}), Added::Added);
  }
}

TEST_F(EventRewardsTest, AClaimPaysWhatWasRecordedAndClearsTheOneBefore) {
  const BulbRewardClaims claims("daily_gift");
  Ledger().AddPending("daily_gift", "1", {{"bulb", 50}});
  EXPECT_FALSE(claims.FindDelivered("1"));
  EXPECT_TRUE(claims.Deliver("1", 80));
  // A repeated claim also answers true, but pays nothing more and does not log the difference
  // again.
  EXPECT_TRUE(claims.Deliver("1", 80));
  EXPECT_EQ(LogCount("recorded with 50 bulbs; that amount is paid, not the 80"), 1);
  EXPECT_TRUE(claims.FindDelivered("1"));

  // Delivering the second claim clears the first from the record. The third argument takes the
  // place of the event's name as the reported source.
  EXPECT_TRUE(claims.Deliver("2", 5, "daily_gift_ad"));
  EXPECT_FALSE(claims.FindDelivered("1"));
  EXPECT_FALSE(claims.Deliver("3", 0));
  // 500 at the start, 50 as recorded for the first claim and 5 for the second; the claim of 0 was
  // refused.
  EXPECT_EQ(Wallet().BulbCount(), 555);
  const Texts events = TakeEvents();
  EXPECT_TRUE(Contains(events.at(0), R"("source":"daily_gift",)"));
  EXPECT_TRUE(Contains(events.at(1), R"("source":"daily_gift_ad",)"));
}

}  // namespace
}  // namespace pondero
