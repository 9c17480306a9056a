/*
 * Checks how the cash link state store lays its values out under text keys and reads them back.
 * The fixture shares an in-memory storage with the store, so a test can look at the exact keys or
 * plant damaged values behind the store's back. The layout is compared letter by letter because
 * saved values are found again by these keys: a changed one would lose what is already stored.
 */
#include <gtest/gtest.h>

#include "game/cashlink/state/cash_link_keys.h"
#include "game/cashlink/state/cash_link_state_store.h"
#include "tests/game/cashlink/memory_storage.h"

namespace pondero {
namespace {

class CashLinkStateStoreTest : public testing::Test {
 protected:
  // Declared before the store, whose initialiser uses it; members are built in this order.
  std::shared_ptr<MemoryCashLinkStorage> storage = std::make_shared<MemoryCashLinkStorage>();
  CashLinkStateStore store{storage};
};

TEST_F(CashLinkStateStoreTest, KeysPerNamespaceAndScope) {
  EXPECT_EQ(CashLinkStateStore::FieldKey("", "freecash", "", "linked"),
            "tarvo.cashLink.freecash.linked");
  EXPECT_EQ(CashLinkStateStore::FieldKey("", "freecash", "s1", "linked"),
            "tarvo.cashLink.freecash.s1.linked");
  // The arguments are account, provider, scope and field, and an empty account or scope leaves its
  // part out. The dot in u.7 becomes an underscore, so it cannot pass for a separator.
  EXPECT_EQ(CashLinkStateStore::FieldKey("u.7", "freecash", "s1", "linked"),
            "tarvo.cashLink.acct.u_7.freecash.s1.linked");
}

TEST_F(CashLinkStateStoreTest, ScopesAreListedOnceWithLineFeeds) {
  store.SetLinked("coinvale", "a", "u1");
  store.SetLinked("coinvale", "a", "u1");
  store.SetRewardGranted("coinvale", "b", "u1");
  store.SetLinked("coinvale", "", "u1");
  // The repeated a is listed once, the reward mark adds b just as a link does, and the empty scope
  // is not listed.
  EXPECT_EQ(storage->strings["tarvo.cashLink.acct.u1.coinvale.scopes"], "a\nb");
  EXPECT_EQ(store.WrittenScopes("coinvale", "u1"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CashLinkStateStoreTest, TheLegacyOwnerSharesTheDeviceFlags) {
  // Without an account the flag goes under the device's key, which an account cannot see until it
  // is named the legacy owner.
  store.SetLinked("freecash", "", "");
  EXPECT_FALSE(store.IsLinked("freecash", "", "owner"));
  store.SetLegacyOwner("owner");
  EXPECT_TRUE(store.IsLinked("freecash", "", "owner"));
  EXPECT_FALSE(store.IsLinked("freecash", "", "other"));
  store.SetRewardGranted("freecash", "", "owner");
  // A missing key would be added here with 0, so the comparison with 1 still fails if nothing was
  // written. The owner's mark goes to the account's key and to the device's.
  EXPECT_EQ(storage->ints["tarvo.cashLink.acct.owner.freecash.rewardGranted"], 1);
  EXPECT_EQ(storage->ints["tarvo.cashLink.freecash.rewardGranted"], 1);
  // An empty owner removes the key instead of storing empty text.
  store.SetLegacyOwner("");
  EXPECT_FALSE(storage->HasKey(CashLinkStateStore::LegacyOwnerKey));
}

TEST_F(CashLinkStateStoreTest, UnlinkKeepsTheRewardMarkAndClicksKeepTheirTime) {
  const DateTime clicked = DateTime::Utc(2026, 2, 1, 9);
  store.SetLinkClicked("coinvale", "k", "u", clicked);
  EXPECT_EQ(store.ClickedAtUtc("coinvale", "k", "u"), clicked);
  store.SetLinked("coinvale", "k", "u");
  store.SetRewardGranted("coinvale", "k", "u");
  store.ClearLinkAndClick("coinvale", "k", "u");
  EXPECT_FALSE(store.IsLinked("coinvale", "k", "u"));
  EXPECT_FALSE(store.WasLinkClicked("coinvale", "k", "u"));
  EXPECT_EQ(store.ClickedAtUtc("coinvale", "k", "u"), std::nullopt);
  // The reward mark outlives the link, so a later link can still be seen as already rewarded.
  EXPECT_TRUE(store.IsRewardGranted("coinvale", "k", "u"));
}

TEST_F(CashLinkStateStoreTest, DamagedTicksReadAsNoTime) {
  // Zero, a word, a number too large for 64 bits and a negative one: none may throw or turn into a
  // date.
  for (const char* text : {"0", "soon", "99999999999999999999", "-5"}) {
    storage->strings["tarvo.cashLink.acct.u.coinvale.clickedAtUtc"] = text;
    EXPECT_EQ(store.ClickedAtUtc("coinvale", "", "u"), std::nullopt) << text;
  }
  const SchedulerState state{.FirstShowDone = true,
                             .FirstShowDateUtc = DateTime::Utc(2026, 1, 2),
                             .LastShowDateUtc = DateTime::Utc(2026, 1, 5),
                             .ShowsToday = 1,
                             .LastShowLevel = 14,
                             .LastShownProviderId = "coinvale"};
  store.SaveSchedulerState(state);
  // The states are compared whole, so a field set above and lost on the way shows up here.
  EXPECT_EQ(store.LoadSchedulerState(), state);
}

TEST(CashLinkKeysTest, PatternsExpandAndMatch) {
  const CashLinkKeyInfo& linked = CashLinkKeys::Module().front();
  // One pattern stands for two shapes of key, with the scope and without it.
  EXPECT_EQ(CashLinkKeyInfo::Expand(linked.Pattern),
            (std::vector<std::string>{"tarvo.cashLink.<provider>.<scope>.linked",
                                      "tarvo.cashLink.<provider>.linked"}));
  EXPECT_TRUE(linked.Matches("tarvo.cashLink.freecash.linked"));
  EXPECT_TRUE(linked.Matches("tarvo.cashLink.freecash.s1.linked"));
  // Nothing between two dots is not a scope.
  EXPECT_FALSE(linked.Matches("tarvo.cashLink.freecash..linked"));
  EXPECT_EQ(CashLinkKeys::Module().size(), 19u);
  EXPECT_THROW(CashLinkKeyInfo("p", CashLinkKeyScope::Device, "m", false, true, "", "none", "1"),
               std::exception);
  // Taken by position, so a key added before it in Module shifts this index.
  const CashLinkKeyInfo& accountLinked = CashLinkKeys::Module()[12];
  // Without an account there is no key, rather than one that would fall on the device's.
  EXPECT_EQ(CashLinkKeys::Expand(accountLinked, "coinvale", "k", ""), std::nullopt);
  EXPECT_EQ(CashLinkKeys::Expand(accountLinked, "coinvale", "k", "u_1"),
            "tarvo.cashLink.acct.u_1.coinvale.k.linked");
}

}  // namespace
}  // namespace pondero
