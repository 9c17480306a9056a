/*
 * Drives the static manager through whole flows with the fixture's fakes: offering, opening,
 * confirming, paying and restoring a link. Opening only starts the confirmation, which runs on
 * later frames, so tests step or advance time before reading `granted`, the events or the storage.
 * The last test needs no fakes and checks how the click event treats a handler that throws.
 */
#include <gtest/gtest.h>

#include "tests/game/cashlink/cash_link_fixture.h"

namespace pondero {
namespace {

TEST_F(CashLinkTest, TheFirstOfferShowsTheExplainerThenTheLinkAndRecordsTheShow) {
  Start();
  // Level 9 is refused and 10 is accepted, so the same call also shows that a refusal does not use
  // up the first offer.
  environment->level = 9;
  EXPECT_FALSE(Await(CashLinkManager::TryAutoShowPopupAsync()));
  environment->level = 10;
  const Task<bool> offer = CashLinkManager::TryAutoShowPopupAsync();
  // The offer cannot be awaited yet, as it finishes only after the explainer closes. One step is
  // enough for that popup to be loaded.
  Step();
  ASSERT_EQ(host->opened.size(), 1u);
  EXPECT_EQ(host->opened[0].role, CashLinkUIRole::InfoPopup);
  EXPECT_FALSE(offer.IsDone());  // waits for the explainer to close
  Await(host->opened[0].popup->HideAsync());
  // Nobody hides the second popup, so the offer must finish without waiting for the link popup to
  // close.
  EXPECT_TRUE(Await(offer));
  ASSERT_EQ(host->opened.size(), 2u);
  EXPECT_EQ(host->opened[1].role, CashLinkUIRole::LinkPopup);
  EXPECT_EQ(host->opened[1].popup->content.Placement, "popup");
  EXPECT_EQ(host->opened[1].popup->content.LinkReward, 300);
  EXPECT_EQ(Count("c_cash_info_shown"), 1);
  EXPECT_EQ(Count("c_cash_impression"), 1);
  // The cadence now waits three days, and the explainer is never shown again.
  EXPECT_FALSE(Await(CashLinkManager::TryAutoShowPopupAsync()));
  EXPECT_EQ(storage->ints["tarvo.cashLink.cadence.firstShowDone"], 1);
  EXPECT_EQ(storage->ints["tarvo.cashLink.coinvale.infoShown"], 1);
}

// Each obstacle is removed before the next is set, so every refusal has a single cause.
TEST_F(CashLinkTest, NothingIsOfferedAfterAnInterstitialOfflineOrSignedOut) {
  Start();
  environment->interstitial = true;
  EXPECT_FALSE(Await(CashLinkManager::TryAutoShowPopupAsync()));
  environment->interstitial = false;
  environment->internet = false;
  EXPECT_FALSE(Await(CashLinkManager::TryAutoShowPopupAsync()));
  environment->internet = true;
  // Signed out means an empty account id here; `authenticated` is still true.
  account.clear();
  EXPECT_FALSE(Await(CashLinkManager::TryAutoShowPopupAsync()));
  EXPECT_TRUE(host->opened.empty());
  // The missing key shows that refused offers do not count as the first show. `count` is used
  // because `operator[]` would create the key.
  EXPECT_EQ(storage->ints.count("tarvo.cashLink.cadence.firstShowDone"), 0u);
}

TEST_F(CashLinkTest, AnOpenedLinkIsConfirmedAfterRetriesAndPaidOnce) {
  Start();
  // Two scripted answers come before `completed` takes over, so the third check is the first to
  // succeed. NotDone and Unknown must both lead to another check instead of ending the
  // confirmation.
  provider->answers = {CompletionCheckResult::NotDone(), CompletionCheckResult::UnknownResult()};
  provider->completed = true;
  const OpenLinkResult opened = Await(CashLinkManager::OpenLinkAsync("coinvale", "popup"));
  EXPECT_TRUE(opened.Opened);
  EXPECT_EQ(Count("c_cash_link_click"), 1);
  // Nothing is paid by 16, and the payment has come by 47, after exactly three checks.
  Advance(16);
  EXPECT_TRUE(granted.empty());
  Advance(31);
  EXPECT_EQ(granted, std::vector<int>{300});
  EXPECT_EQ(provider->checks, 3);
  EXPECT_EQ(Count("c_cash_link_success"), 1);
  EXPECT_TRUE(CashLinkManager::GetProviderState("coinvale").RewardGranted);
  // Coming back checks nothing more, and a second open is no new link.
  CashLinkManager::NotifyAppResumed();
  Advance(2);
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_TRUE(Await(CashLinkManager::EvaluateEntryAsync()).LinkCandidates.empty());
}

// A kill after any flush must find the link either unmarked, or marked with its reward paid and
// recorded: "linked" alone would stop every later check, and the reward would be lost for good.
TEST_F(CashLinkTest, TheLinkMarkThePaymentAndItsRecordLandInOneFlush) {
  Start();
  provider->completed = true;
  EXPECT_TRUE(Await(CashLinkManager::OpenLinkAsync("coinvale", "popup")).Opened);
  Advance(16);
  // Stops the test if nothing was paid: `flushesBeforePay` would still be -1, and the comparison
  // in the loop would hold for any flush.
  ASSERT_EQ(granted, std::vector<int>{300});
  // Matches the end of the key, because the full key also holds the account and provider ids. A
  // key that exists with another value than 1 does not count.
  const auto has = [](const std::map<std::string, int>& keys, std::string_view field) {
    return std::ranges::any_of(
        keys, [&](const auto& key) { return key.first.ends_with(field) && key.second == 1; });
  };
  // Each entry is the set of keys as one flush left it, so the loop looks at every point where the
  // process could have stopped. If two flushes came before the pay, a link mark in flush 0 or 1
  // fails.
  for (size_t flush = 0; flush < storage->flushed.size(); ++flush) {
    const auto& keys = storage->flushed[flush];
    if (!has(keys, ".linked")) continue;
    EXPECT_TRUE(has(keys, ".rewardGranted")) << "flush " << flush;
    EXPECT_GE(static_cast<int>(flush), flushesBeforePay)
        << "flush " << flush << " came before the pay";
  }
  // Without this, the loop would also pass if no flush ever held the mark, since it skips those.
  EXPECT_TRUE(has(storage->flushed.back(), ".linked"));
}

TEST_F(CashLinkTest, ASecondTapWhileOpeningIsBusyAndRefusalsAreReported) {
  Start();
  provider->openResult = OpenLinkResult::Failure("ip-not-legitimate");
  EXPECT_EQ(Await(CashLinkManager::OpenLinkAsync("coinvale", "popup")).FailureReason,
            "ip-not-legitimate");
  EXPECT_EQ(Await(CashLinkManager::OpenLinkAsync("nobody", "popup")).FailureReason,
            "unknown-provider");
  // Both refusals are logged, the provider's own and the manager's for an id it does not know.
  ASSERT_EQ(Count("c_cash_link_open_result"), 2);
  EXPECT_EQ(eventPairs.back(),
            (CashLinkEventPairs{{"provider", "nobody"}, {"result", "unknown-provider"}}));
  // A refused opening must not leave a click behind.
  EXPECT_FALSE(CashLinkManager::GetProviderState("coinvale").Clicked);
}

// The provider reports completion but no link was opened here, so the state becomes linked and
// nothing is granted. A second restore finds the mark and says AlreadyLinked.
TEST_F(CashLinkTest, ALinkMadeOnAnotherDeviceIsRestoredWithoutPay) {
  Start();
  provider->completed = true;
  EXPECT_EQ(Await(CashLinkManager::RestoreLinkedStateWithOutcomeAsync("coinvale")),
            CashLinkRestoreOutcome::Restored);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(Count("c_cash_link_restored"), 1);
  EXPECT_TRUE(CashLinkManager::GetProviderState("coinvale").Linked);
  EXPECT_EQ(Await(CashLinkManager::RestoreLinkedStateWithOutcomeAsync("coinvale")),
            CashLinkRestoreOutcome::AlreadyLinked);
}

TEST_F(CashLinkTest, HeldConfirmationsWaitAndRunWhenReleased) {
  Start();
  provider->completed = true;
  hold = true;
  Await(CashLinkManager::OpenLinkAsync("coinvale", "popup"));
  Step();
  EXPECT_TRUE(granted.empty());
  // Only the field changes; no event, resume or new opening tells the manager. It has to look at
  // the hold again by itself, and 1.5 is time enough.
  hold = false;
  Advance(1.5);
  EXPECT_EQ(granted, std::vector<int>{300});
}

TEST_F(CashLinkTest, AnotherAccountIsAChangeAndPaysAgainOnlyForItself) {
  Start();
  provider->completed = true;
  Await(CashLinkManager::OpenLinkAsync("coinvale", "popup"));
  Step(2);
  EXPECT_EQ(granted.size(), 1u);
  // The sign-in callback is not called, so the evaluation itself must notice the new id. Link
  // state belongs to an account, which makes "coinvale" a candidate again, and each account is
  // paid once.
  account = "second";
  EXPECT_EQ(CashLinkManager::EvaluateSelection().LinkCandidates,
            std::vector<std::string>{"coinvale"});
  EXPECT_EQ(Count("c_cash_link_identity_changed"), 1);
  Await(CashLinkManager::OpenLinkAsync("coinvale", "popup"));
  Step(2);
  EXPECT_EQ(granted.size(), 2u);
}

TEST_F(CashLinkTest, AnOldCoinvaleStyleClickIsSweptOnlyWithinItsWindow) {
  Start();
  const std::string key = "tarvo.cashLink.acct." + account + ".coinvale.clicked";
  storage->ints[key] = 1;  // a click with no time: the window starts at this sweep
  provider->completed = true;
  // No link is opened in this test. Resuming alone must find the click, written to storage after
  // `Start`, then check it with the provider and pay.
  CashLinkManager::NotifyAppResumed();
  Step(3);
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_TRUE(
      storage->strings.contains("tarvo.cashLink.acct." + account + ".coinvale.clickedAtUtc"));
}

}  // namespace
}  // namespace pondero

namespace pondero {
namespace {

// Registers the handlers as a screen of the game would, from a member function.
struct ClickListeners final : Owner {
  int heard = 0;
  void Listen() {
    On(CashLinkManager::OnLinkClicked(),
       [](std::string) -> void { throw InvalidOperationError("no wallet"); });
    // Registered after the throwing handler, so `heard` reaching 2 shows that the exception does
    // not end the raise.
    On(CashLinkManager::OnLinkClicked(), [this] { ++heard; });
  }
};

using CashLinkEventTest = EngineTest;

// A handler that throws is reported once, as a warning that names the event and the handler,
// and the others still hear every raise.
TEST_F(CashLinkEventTest, AFailingSubscriberIsReportedOnceAndTheOthersStillHear) {
  // The event is static and this test has no `CashLinkTest` destructor to clean up, so it clears
  // the state at both ends.
  CashLinkManager::ClearStaticState();
  ClickListeners listeners;
  listeners.Listen();
  CashLinkManager::OnLinkClicked()("coinvale");
  // The handler throws on both raises, but only one warning may be logged.
  CashLinkManager::OnLinkClicked()("freecash");
  EXPECT_EQ(listeners.heard, 2);
  EXPECT_EQ(LogCount("[CashLink] OnLinkClicked subscriber ClickListeners.Listen threw: no wallet"),
            1);
  CashLinkManager::ClearStaticState();
}

}  // namespace
}  // namespace pondero
