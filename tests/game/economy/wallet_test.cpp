/*
 * Checks the bulb balance, its legacy file and the one-time conversion of old balances, then the
 * rule that unlocks events. The wallet and the migration both keep their state in the settings, so
 * the tests write keys directly and use Kill to make the next read come from storage. Changes by
 * play are announced to listeners and analytics, whereas a cloud restore replaces the balance
 * without either. The migration returns a report, and its stored version keeps it from running
 * twice.
 */
#include "game/economy/event_unlock_rule.h"
#include "game/economy/legacy/legacy_save_data.h"
#include "game/economy/migration/economy_migrator.h"
#include "tests/game/config/remote_values.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

using Store = PlayerPrefsEconomyMigrationStore;
using enum EconomyMigrationStatus;

using WalletTest = EconomyTest;
using MigrationTest = EconomyTest;

TEST_F(WalletTest, StartingBalanceIsFixedAtTheFirstReadAndStoredAtTheFirstChange) {
  EXPECT_EQ(Wallet().BulbCount(), 500);
  // The first read has fixed the balance at 500, so a remote value that arrives later no longer
  // counts, although nothing has been stored yet.
  SetRemote("economy_config_v2", R"({"initial_bulb":70})");
  EXPECT_FALSE(Settings::Has(EconomyManager::KEY_BULB_COUNT));
  Wallet().AddBulb(10, "", "why");
  EXPECT_EQ(TakeEvents().back(), R"(c_earn_bulb {"source":"unknown","detail":"why","amount":10,)"
                                 R"("balance":510,"level_no":"0000","level_id":"unknown"})");
  Kill();
  EXPECT_EQ(Wallet().BulbCount(), 510);
}

TEST_F(WalletTest, OnlyARealChangeIsAnnounced) {
  std::vector<std::pair<int, int>> changes;
  Wallet().OnBulbCountChanged.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
  Wallet().AddBulb(0, "a");
  Wallet().AddBulb(-1, "a");
  EXPECT_FALSE(Wallet().SpendBulb(-1, "a"));
  // One more than the balance is refused without a log line, so the two messages come from the
  // negative amounts.
  EXPECT_FALSE(Wallet().SpendBulb(501, "a"));
  EXPECT_EQ(LogCount("amount cannot be negative!"), 2);
  EXPECT_EQ(TakeEvents(), Texts{});

  // Spending nothing succeeds and is reported to analytics, which is why the real loss is the
  // event at index 1, but listeners hear only of the change from 500 to 0.
  EXPECT_TRUE(Wallet().SpendBulb(0, "a"));
  EXPECT_TRUE(Wallet().SpendBulb(500, "b"));
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{500, 0}}));
  EXPECT_EQ(TakeEvents().at(1),
            R"(c_spend_bulb {"level_no":"0000","level_id":"","source":"b","amount":500})");
}

TEST_F(WalletTest, AFullWalletStaysFull) {
  // Adding 90 to one below the maximum would overflow an int; the balance must stop at the maximum
  // instead of turning negative.
  Settings::SetInt(EconomyManager::KEY_BULB_COUNT, kMaxInt - 1);
  Wallet().AddBulb(90, "level_end");
  EXPECT_EQ(Wallet().BulbCount(), kMaxInt);
}

TEST_F(WalletTest, CloudRestoreIsSilentAndWithdrawsWhatTheOldWalletWasPromised) {
  struct Gift : ILevelGiftRestore {
    void WithdrawOnCloudRestore() override { isWithdrawn = true; }
    bool isWithdrawn = false;
  };
  const Gift& gift = Wire<ILevelGiftRestore, Gift>();
  Store().WritePendingUpdateNotice(2000);
  Wallet().OnBulbCountChanged.Subscribe([] { ADD_FAILURE(); });
  // A negative balance from the cloud becomes 0. The notice and the gift belonged to the replaced
  // wallet and must not be paid on top of the restored one.
  Wallet().ApplyCloudRestore(-5);
  EXPECT_EQ(Wallet().BulbCount(), 0);
  EXPECT_EQ(Store().ReadPendingUpdateNotice(), 0);
  EXPECT_TRUE(gift.isWithdrawn);
}

TEST_F(WalletTest, LegacyFileIsWrittenOnItsFirstLoad) {
  // NoData is the answer, yet the file is written with the starting balance. The second load
  // therefore finds 500 and not the 70 set in between.
  EXPECT_EQ(Await(WalletSaveData::LoadAsync()), FileOperationResult::NoData);
  Kill();
  SetRemote("economy_config_v2", R"({"initial_bulb":70})");
  EXPECT_EQ(Await(WalletSaveData::LoadAsync()), FileOperationResult::Succeed);
  EXPECT_EQ(ToJson(WalletSaveData::DataContainer())["Currency"].Dump(), R"({"CoinQuantity":500})");
  EXPECT_TRUE(ToJson(SettingsSaveData::DataContainer())["EnableSoundFX"].AsBool());
}

TEST_F(MigrationTest, ConvertsAnOldWalletOnce) {
  // The new balance is 36 times the old plus 2,000, held between 0 and the maximum. So 100 gives
  // 5,600, -50 gives 200, and -100 would give -1,600 and becomes 0. In the last pair the product
  // 2,147,481,648 still fits an int and only the bonus takes the sum one past the maximum, so the
  // addition needs a wider type or a check.
  for (const auto [before, after] :
       {std::pair{100, 5600}, {0, 2000}, {-50, 200}, {-100, 0}, {59'652'268, kMaxInt}}) {
    Settings::DeleteAll();
    Store store;
    store.WriteWallet(before);
    EXPECT_EQ(EconomyMigrator::Run(store),
              (EconomyMigrationReport{1, 2, 36, before, after, Success, 2000}));
    Kill();
    // A second run must leave the balance alone, or it would be multiplied again.
    EXPECT_EQ(EconomyMigrator::Run(store).Status, NotNeeded);
    EXPECT_EQ(Wallet().BulbCount(), after);
    EXPECT_EQ(store.ReadPendingUpdateNotice(), 2000);
    EXPECT_EQ(store.ReadBoosterCohort(), BoosterCohort::ExistingPlayer);
  }
}

TEST_F(MigrationTest, LeavesUnreadableValuesAlone) {
  Store store;
  Settings::SetString(Store::WalletKey, "lots");
  Settings::SetString(Store::EconomyVersionKey, "two");
  EXPECT_EQ(EconomyMigrator::Run(store),
            (EconomyMigrationReport{1, 1, 36, 0, 0, VersionReadFailed}));
  // With the version gone the run gets as far as the wallet, whose text is then reported as
  // unreadable and left as it was.
  Settings::Delete(Store::EconomyVersionKey);
  EXPECT_EQ(EconomyMigrator::Run(store),
            (EconomyMigrationReport{1, 2, 36, 0, 0, WalletReadFailed}));
  EXPECT_EQ(Settings::GetString(Store::WalletKey), "lots");
}

TEST_F(MigrationTest, WaitsForAPendingWipe) {
  Settings::SetInt(Store::LOCAL_DATA_WIPE_PENDING_KEY, 1);
  Store().WriteWallet(100);
  EconomyMigrator::RunOnStartup();
  // The wipe flag is still set, so converting now could be undone by the wipe. No version is
  // written, which leaves the migration open for the next launch.
  EconomyMigrator::RunAfterLocalDataWipe();
  EXPECT_TRUE(Logged("the migration waits for the next launch"));
  EXPECT_FALSE(Store().VersionExists());

  EconomyMigrator::RunOnStartup();
  // The wipe removes the old balance and the flag together. What follows counts as a fresh
  // install: no bonus, and the player is a new one.
  Settings::DeleteAll();
  EconomyMigrator::RunAfterLocalDataWipe();
  EXPECT_EQ(Store().ReadBoosterCohort(), BoosterCohort::NewPlayer);
  EXPECT_EQ(TakeEvents(), Texts{R"(c_economy_migration {"from_version":1,"to_version":2,)"
                                R"("multiplier":36,"balance_before":0,"balance_after":0,)"
                                R"("bonus":0,"status":"fresh_install"})"});
}

TEST_F(MigrationTest, AFailureIsReportedAndTheVersionPropertyFollowsOnceAnalyticsStart) {
  struct Properties : RecordedAnalytics {
    void SetUserProperty(const std::string& name, const std::string& value) override {
      values[name] = value;
    }
    std::map<std::string, std::string> values;
  };
  auto& analytics = Wire<platform::IAnalytics, Properties>();
  // The exception is caught and turned into a report with the status "failed"; the call itself
  // still returns true.
  EXPECT_TRUE(EconomyMigrator::TryRunAndReport(
      [](auto&) -> std::optional<EconomyMigrationReport> { throw IoError("disk"); }));
  EXPECT_TRUE(Contains(analytics.events.at(0), R"("status":"failed")"));
  EXPECT_FALSE(analytics.values.contains("economy_version"));
  SetRemote("economy_config_v2", "");
  Step();
  // The property appears only after this step. No version was stored by the failed run, so it
  // reads 0.
  EXPECT_EQ(analytics.values["economy_version"], "0");
}

TEST(EventUnlockRuleTest, NeedsVisibilityAndTheFailSystem) {
  // At level 9 the event is visible but opens only at 11. In the third case level 11 would be
  // enough to unlock, but the event is not visible before 12, so it stays locked. Zero and
  // negative limits still give an unlock level of at least 1.
  EXPECT_EQ(EventUnlockRule::Evaluate(9, 5, 8, 11), (EventUnlockState{true, false, 11}));
  EXPECT_EQ(EventUnlockRule::Evaluate(11, 5, 8, 11), (EventUnlockState{true, true, 11}));
  EXPECT_EQ(EventUnlockRule::Evaluate(11, 12, 3, 11), (EventUnlockState{false, false, 11}));
  EXPECT_EQ(EventUnlockRule::Evaluate(-3, 0, -1, 0), (EventUnlockState{false, false, 1}));
  // The event opens on reaching level 11, so level 10 is the one to complete.
  EXPECT_EQ(EventUnlockRule::Evaluate(9, 5, 8, 11).LevelToComplete(), 10);
}

}  // namespace
}  // namespace pondero
