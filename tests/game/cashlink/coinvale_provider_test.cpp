/*
 * Checks when the Coinvale provider refuses to open, which campaign its completions belong to, and
 * how it caches the partner answer. The provider is built from callbacks that read the fixture's
 * fields, so a test changes a field between calls and the same provider meets the new situation.
 * No real address is opened and no server is asked.
 */
#include "game/cashlink/providers/coinvale_provider.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace pondero {
namespace {

class CoinvaleProviderTest : public EngineTest {
 protected:
  // The callbacks capture the fixture, so the provider must not outlive it.
  CoinvaleProvider Make() {
    return CoinvaleProvider({
        .isAuthenticated = [this] { return authenticated; },
        .buildClaimUrl = [this] { return url; },
        .isIpLegitimate = [this]() -> Task<bool> { co_return ipLegitimate; },
        .partnerOfferExists = [this]() -> Task<bool> {
          ++partnerReads;
          // The frame's wait keeps the read unfinished while other calls arrive. The counter rises
          // before the wait, so an extra read is counted even if its answer is never used.
          co_await NextFrame();
          co_return partner;
        },
        .getRedeemedFlags = [this]() -> Task<CoinvaleProvider::Flags> { co_return flags; },
        .currentCampaignKey = [] { return std::string("base"); },
        .campaignKeyExtraKey = "offer_campaign_key",
        .platformOpen =
            [this](const std::string& address, OpenStrategy) {
              opened = address;
              return true;
            },
        .offerAllowed = [this] { return allowed; },
        .offerHidden = [this] { return hidden; },
        .partnerCacheTtl = TimeSpan::FromMinutes(60),
        .cacheEpoch = [this] { return epoch; },
    });
  }
  // Folds the result into one string, so an expectation can name either success or the reason. A
  // failure without a reason gives an empty string, which differs from "opened".
  std::string Open(CoinvaleProvider& provider, const ProviderConfigSnapshot* block) {
    const OpenLinkResult result = Await(provider.OpenLinkAsync(block, "popup"));
    return result.Opened ? "opened" : result.FailureReason.value_or("");
  }

  ProviderConfigSnapshot block{.ProviderId = "coinvale", .Active = true};
  bool authenticated = true, ipLegitimate = true, partner = true, allowed = true, hidden = false;
  std::string url = "http://127.0.0.1:1/offer-claims/create/g", opened;
  // An empty list means the flags were read and none is redeemed; `nullopt` means they could not
  // be read.
  CoinvaleProvider::Flags flags = std::vector<bool>{};
  int partnerReads = 0, epoch = 0;
};

// The order shows where two obstacles overlap. The IP is already bad while `hidden` and then
// `allowed` are tested, and their reasons must win over "ip-not-legitimate". Sign-in is tested
// last with nothing else in the way, so its place in the order is not fixed here.
TEST_F(CoinvaleProviderTest, OpeningRefusesInItsOrder) {
  CoinvaleProvider provider = Make();
  EXPECT_EQ(Open(provider, nullptr), "no-config");
  hidden = true;
  ipLegitimate = false;
  EXPECT_EQ(Open(provider, &block), "acquired-by-cvle");
  hidden = false;
  allowed = false;
  EXPECT_EQ(Open(provider, &block), "restore-pending");
  allowed = true;
  EXPECT_EQ(Open(provider, &block), "ip-not-legitimate");
  ipLegitimate = true;
  flags = std::nullopt;
  EXPECT_EQ(Open(provider, &block), "summary-unavailable");
  // One redeemed flag is enough to refuse: {false, true} is refused, while {false} below gets past
  // this check.
  flags = std::vector{false, true};
  EXPECT_EQ(Open(provider, &block), "already-redeemed");
  flags = std::vector{false};
  url.clear();
  EXPECT_EQ(Open(provider, &block), "url-build-failed");
  url = "http://127.0.0.1:1/claim";
  EXPECT_EQ(Open(provider, &block), "opened");
  EXPECT_EQ(opened, url);
  authenticated = false;
  EXPECT_EQ(Open(provider, &block), "unauthenticated");
}

// The scope is remembered from the last block that carried a key. It starts as "base", becomes
// "spring" after a check with that extra, and a block without the extra leaves it at "spring".
TEST_F(CoinvaleProviderTest, TheCampaignKeyScopesCompletions) {
  CoinvaleProvider provider = Make();
  EXPECT_EQ(provider.CompletionScope(), "base");
  block.extras["offer_campaign_key"] = "spring";
  Await(provider.CheckCompletedAsync(&block));
  EXPECT_EQ(provider.CompletionScope(), "spring");
  ProviderConfigSnapshot without{.ProviderId = "coinvale"};
  Await(provider.CheckCompletedAsync(&without));
  EXPECT_EQ(provider.CompletionScope(), "spring");
  flags = std::vector{true};
  EXPECT_TRUE(Await(provider.CheckCompletedAsync(&block)).Completed);
  // Unreadable flags must give Unknown, not "not completed", so that a failed read is not taken
  // for an answer.
  flags = std::nullopt;
  EXPECT_TRUE(Await(provider.CheckCompletedAsync(&block)).Unknown);
}

TEST_F(CoinvaleProviderTest, ThePartnerAnswerIsReadOnceAndCachedUntilTheEpochMoves) {
  CoinvaleProvider provider = Make();
  // All three calls are made before any is awaited. A cache filled only by finished reads would
  // let each start its own, so a count of 1 shows that they share the read in progress.
  const Task<bool> first = provider.IsAvailableAsync(&block);
  const Task<bool> second = provider.IsAvailableAsync(&block);
  const Task<bool> third = provider.IsAvailableAsync(&block);
  EXPECT_TRUE(Await(first) && Await(second) && Await(third));
  EXPECT_EQ(partnerReads, 1);
  EXPECT_TRUE(Await(provider.IsAvailableAsync(&block)));
  EXPECT_EQ(partnerReads, 1);
  // Moving the epoch from 0 to 1 must drop the cached answer before its time to live ends.
  // `partner` changes too, so a fresh false can be told from the cached true.
  ++epoch;
  partner = false;
  EXPECT_FALSE(Await(provider.IsAvailableAsync(&block)));
  EXPECT_EQ(partnerReads, 2);
}

}  // namespace
}  // namespace pondero
