/*
 * Checks the stock of boosters, the opening gift and the free use by what is saved and what is
 * reported. Kill starts the game again from its saved settings, so a count taken after it shows
 * what was really written. Events are compared in the order they were sent, and reading them
 * empties the record.
 */
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_free_use.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/boosters/booster_opening_gift.h"
#include "tests/game/config/remote_values.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

using enum BoosterType;
using BoostersTest = EconomyTest;

constexpr auto kHintKey = "tarvo.pondero.booster.hint";

// In the order hint, super hint, skip, as in the lists expected below.
std::vector<int> Counts() { return {Stock().Get(Hint), Stock().Get(SuperHint), Stock().Get(Skip)}; }

TEST_F(BoostersTest, AreGrantedSpentAndReported) {
  // Neither a spend from an empty stock nor a grant of a negative amount is reported, so the first
  // event is the grant of 2.
  EXPECT_FALSE(Stock().TrySpend(Skip, "skip_level_popup"));
  Stock().Grant(Skip, -3, "offer");
  Stock().Grant(Skip, 2, "offer");
  // An empty source is reported as "unknown".
  EXPECT_TRUE(Stock().TrySpend(Skip, ""));
  BoosterAnalytics::SendOfferPurchased(SuperHint, "hint_popup", 3900, 3);
  const std::string where = R"("level_no":"0000","level_id":"unknown","stage":"00"})";
  EXPECT_EQ(TakeEvents(),
            (Texts{R"(c_booster_earned {"booster":"skip","amount":"2","source":"offer"})",
                   R"(c_booster_spent {"booster":"skip","source":"unknown",)" + where,
                   R"(c_booster_offer_purchased {"booster":"super_hint","source":"hint_popup",)"
                   R"("price":"3900","pack_size":"3",)" +
                       where}));
  // The last argument leaves this grant unsaved. After the restart the hint is gone, and one of
  // the two skips remains.
  Stock().Grant(Hint, 1, "tutorial", false);
  Kill();
  EXPECT_EQ(Counts(), (std::vector{0, 0, 1}));
}

TEST_F(BoostersTest, ADamagedOrFullStockTakesAGrant) {
  // A text that is no number blocks spending, but the next grant replaces it and makes the stock
  // readable again.
  Settings::SetString(kHintKey, "many");
  EXPECT_FALSE(Stock().IsReadable());
  EXPECT_FALSE(Stock().TrySpend(Hint, "hint_popup"));
  Stock().Grant(Hint, 2, "offer");
  EXPECT_TRUE(Stock().IsReadable());
  // 2 and kMaxInt together do not fit an int, so the count stops at the greatest value and does
  // not wrap round.
  Stock().Grant(Hint, kMaxInt, "offer");
  EXPECT_EQ(Stock().Get(Hint), kMaxInt);
}

TEST_F(BoostersTest, OpeningGiftDependsOnTheCohortAndComesOnce) {
  for (const BoosterCohort cohort : {BoosterCohort::NewPlayer, BoosterCohort::Unknown}) {
    const bool isNew = cohort == BoosterCohort::NewPlayer;
    Settings::DeleteAll();
    SetRemote("booster_config_json", R"({"existing_player_gift":4})");
    PlayerPrefsEconomyMigrationStore().WriteBoosterCohort(cohort);
    Await(BoosterOpeningGift::RunAsync());
    EXPECT_EQ(TakeEvents().back(),
              fmt::format(R"(c_booster_opening_gift {{"cohort":"{}","version":"1"}})",
                          isNew ? "new" : "existing"));
    Kill();
    // The second run, after a restart, must add nothing. A new player has 1, 1 and 0; an unknown
    // cohort is treated as an existing player and has the configured 4 of each.
    Await(BoosterOpeningGift::RunAsync());
    EXPECT_EQ(Counts(), (isNew ? std::vector{1, 1, 0} : std::vector{4, 4, 4}));
  }
}

TEST_F(BoostersTest, OpeningGiftDoesNotWaitForRemoteValuesForEver) {
  // No remote values have been set, so the gift is still waiting after 4.5 seconds. Soon after, it
  // goes ahead without them and gives one of each.
  const Task<> gift = BoosterOpeningGift::RunAsync();
  Advance(4.5);
  EXPECT_FALSE(gift.IsDone());
  Await(gift, 1);
  EXPECT_EQ(Counts(), (std::vector{1, 1, 1}));
}

TEST_F(BoostersTest, AnUnreadableGiftStampIsRepairedWithoutAGift) {
  // An unreadable stamp may stand for a gift already paid, so it is rewritten as version 1 and
  // nothing is granted.
  Settings::SetString(BoosterStockManager::GiftVersionKey, "?");
  Await(BoosterOpeningGift::RunAsync());
  EXPECT_EQ(Stock().GiftVersion(), 1);
  EXPECT_EQ(Counts(), (std::vector{0, 0, 0}));
}

TEST_F(BoostersTest, AFreeUseServesOneKindOnce) {
  std::string heard;
  const Owner screen;
  screen.On(BoosterFreeUse::Consumed, [&] { heard += "consumed "; });
  screen.On(BoosterFreeUse::Changed, [&] { heard += "changed "; });
  BoosterFreeUse::Clear();
  BoosterFreeUse::Open(SuperHint);
  EXPECT_FALSE(BoosterFreeUse::TryConsume(Hint));
  EXPECT_TRUE(BoosterFreeUse::TryConsume(SuperHint));
  EXPECT_FALSE(BoosterFreeUse::TryConsume(SuperHint));
  // The one use that succeeds tells of Consumed before Changed; the two refused tries tell
  // nothing.
  EXPECT_EQ(heard, "changed consumed changed ");
}

TEST_F(BoostersTest, AKindOutsideTheThreeHasNoIdNorTutorial) {
  // The cast makes a value that none of the enumerators has, and both look-ups must throw for it.
  const auto unknown = static_cast<BoosterType>(7);
  EXPECT_EQ(BoosterIds::ToId(Skip), "skip");
  EXPECT_EQ(BoosterTutorialIds::TutorialFor(SuperHint), "booster_super_hint");
  const auto failure = [](const auto& name) -> std::string {
    try {
      name();
    } catch (const engine::OutOfRangeError& error) {
      return error.what();
    }
    return "no failure";
  };
  EXPECT_EQ(failure([&] { BoosterIds::ToId(unknown); }), "Unknown booster type.");
  EXPECT_EQ(failure([&] { BoosterTutorialIds::TutorialFor(unknown); }),
            "Every booster has a tutorial.");
}

}  // namespace
}  // namespace pondero
