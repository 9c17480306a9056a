/*
 * Tests the parts around the manager separately: the port table with its warnings, the provider
 * registry, the FreeCash provider and the flow step. The ports, warnings and registry are static
 * and outlive a test, so the tests that change them clear or reset them. The provider and the step
 * are built from callbacks over local or fixture fields, which the tests change between calls.
 */
#include <gtest/gtest.h>

#include "game/cashlink/flow/cash_link_flow_stop_step.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/kit/provider_registry.h"
#include "game/cashlink/providers/freecash_provider.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

TEST(PortSeamsTest, RequiredPortsFollowTheProvidersAndTheUiMode) {
  // Adding or removing a port means updating this total, and perhaps the lists below, which are
  // compared in order.
  EXPECT_EQ(PortSeams::All().size(), 32u);
  EXPECT_EQ(PortSeams::RequiredFor({"freecash"}, "game"),
            (std::vector<std::string>{"RC.Read", "RC.OnReady", "AUTH.IsAuthenticated",
                                      "AUTH.Subscribe", "AUTH.AccountId", "ADJ.DeviceId",
                                      "LEVEL.Reached", "REWARD.Grant", "LOG.Event", "L10N.SetText",
                                      "APPOPEN.Suppress", "APPOPEN.Release", "UI.Host"}));
  EXPECT_EQ(PortSeams::RequiredFor({"coinvale"}, "kit").size(), 18u);
  // Ids are case-sensitive: "FreeCash" is not "freecash", so the result is shorter than the 13
  // ports listed above.
  EXPECT_TRUE(PortSeams::RequiredFor({"FreeCash"}, "game").size() < 13u);
  EXPECT_EQ(PortSeams::KindOf("TIME.UtcNow"), PortSeamKind::Prefilled);
  EXPECT_EQ(PortSeams::KindOf("NO.Such"), std::nullopt);
}

TEST(PortSeamsTest, AFailingPortWarnsOnceAndOnlyRequiredOnesReachTheSink) {
  std::vector<std::string> sunk;
  // A port warns only once, so an earlier warning for the same port would otherwise keep this
  // test's sink empty.
  SeamWarnings::Clear();
  // The choice between required and other ports is made in this sink, which looks up the kind of
  // each id it receives.
  SeamWarnings::SetErrorSink([&](const std::string& id) {
    if (PortSeams::KindOf(id) == PortSeamKind::Required) sunk.push_back(id);
  });
  PortSeams::LevelReached.Fill([]() -> int { throw std::runtime_error("no level"); });
  PortSeams::UiIsPopupActive.Fill([]() -> bool { throw std::runtime_error("no ui"); });
  // `CallPort` catches the exception and returns its second argument. The two calls together must
  // leave just one "LEVEL.Reached" in `sunk`.
  EXPECT_EQ(CallPort(PortSeams::LevelReached, 0), 0);
  EXPECT_EQ(CallPort(PortSeams::LevelReached, 0), 0);
  // The fallback is true, so it cannot be confused with a default false. This port also fails, but
  // it is not required and so is missing from `sunk`.
  EXPECT_TRUE(CallPort(PortSeams::UiIsPopupActive, true));
  EXPECT_EQ(sunk, std::vector<std::string>{"LEVEL.Reached"});
  EXPECT_THROW(PortSeams::LevelReached.Fill(nullptr), std::invalid_argument);
  // Without this, the throwing functions would stay in the static ports for later tests.
  PortSeams::ResetAll();
  EXPECT_FALSE(PortSeams::LevelReached.IsFilled());
}

TEST(ProviderRegistryTest, DeclaredProvidersAreBuiltInTheirOrderOnce) {
  TemplateProviderRegistry::Clear();
  int built = 0;
  // Captures `built` by reference, so the registry has to be cleared before the test returns, as
  // its last line does.
  const auto create = [&](std::function<void()>) -> CashLinkProviderPtr {
    ++built;
    return std::make_shared<FreeCashProvider>([] { return true; }, [] { return false; }, [] {},
                                              nullptr, [] { return false; }, [] {});
  };
  TemplateProviderRegistry::Register({.Id = "coinvale"});
  TemplateProviderRegistry::Register({.Id = "freecash", .Create = create});
  // Registering an id again replaces the entry but keeps its place. The first "coinvale" had no
  // `Create`, yet it is built below, and the ids still list it first.
  TemplateProviderRegistry::Register({.Id = "coinvale", .Create = create});
  EXPECT_EQ(TemplateProviderRegistry::RegisteredIds(),
            (std::vector<std::string>{"coinvale", "freecash"}));
  EXPECT_FALSE(TemplateProviderRegistry::TryGet("Coinvale"));
  // Four names give two providers: "FreeCash" matches no id and the second "freecash" is a repeat.
  // The order follows this list, not the registration, so "freecash" comes first.
  const auto [providers, entries] = TemplateProviderRegistry::BuildProviders(
      {"freecash", "FreeCash", "freecash", "coinvale"}, {});
  EXPECT_EQ(providers.size(), 2u);
  EXPECT_EQ(entries.front().Registration.Id, "freecash");
  EXPECT_EQ(built, 2);
  TemplateProviderRegistry::Clear();
}

class FreeCashProviderTest : public EngineTest {};

TEST_F(FreeCashProviderTest, OpeningAndTheHubTurnFailuresIntoReasons) {
  bool eligible = true, linked = false, known = true, started = false;
  // The callbacks are told apart by position only. The fourth and fifth throw, to show that the
  // provider turns exceptions into results.
  FreeCashProvider provider([&] { return eligible; }, [&] { return linked; },
                            [&] { started = true; }, [] { throw std::runtime_error("no ad"); },
                            []() -> bool { throw std::runtime_error("hub"); }, [] {},
                            [&] { return known; });
  const ProviderConfigSnapshot block{.ProviderId = "freecash"};
  EXPECT_TRUE(Await(provider.IsAvailableAsync(nullptr)));
  EXPECT_EQ(Await(provider.OpenLinkAsync(nullptr, "popup")).FailureReason, "no-config");
  // The fourth callback throws, and `started` staying false shows that the third is not reached
  // after that failure.
  EXPECT_EQ(Await(provider.OpenLinkAsync(&block, "popup")).FailureReason, "open-failed");
  EXPECT_FALSE(started);
  eligible = false;
  EXPECT_EQ(Await(provider.OpenLinkAsync(&block, "popup")).FailureReason, "not-eligible");
  EXPECT_FALSE(provider.IsRewardProgressionAvailable());
  EXPECT_EQ(Await(provider.OpenRewardProgressionAsync(&block, "menu_button")).FailureReason,
            "not-available");
  linked = true;
  // Not knowing outranks being linked: `linked` is already true, yet the check gives Unknown until
  // `known` is true again.
  known = false;
  EXPECT_TRUE(Await(provider.CheckCompletedAsync(&block)).Unknown);
  known = true;
  EXPECT_TRUE(Await(provider.CheckCompletedAsync(&block)).Completed);
}

class CashLinkStepTest : public EngineTest {
 protected:
  // The last two callbacks work as a pair: one reads `armed`, the other clears it once the offer
  // is used.
  std::shared_ptr<CashLinkFlowStopStep> Make() {
    return std::make_shared<CashLinkFlowStopStep>(
        [] { return true; }, [this] { return interstitial; },
        [this](bool shown) -> Task<bool> {
          atLevelEnd.push_back(shown);
          co_return true;
        },
        [this]() -> Task<bool> {
          ++onHome;
          co_return true;
        },
        [this] { return armed; }, [this] { armed = false; });
  }
  bool armed = false, interstitial = false;
  std::vector<bool> atLevelEnd;
  int onHome = 0;
};

// Asking ties the armed offer to the stop that asked. Stop 1 gets it, stop 2 is refused although
// `armed` is still true, and showing it for stop 1 uses it up. The recorded true is the
// interstitial flag handed on to the level-end callback.
TEST_F(CashLinkStepTest, TheLevelEndOffersOnceForTheArmedStop) {
  const auto step = Make();
  const FlowStopContext first{
      .reason = FlowStopReason::Win, .host = FlowStopHostKind::LevelEnd, .stopId = 1};
  EXPECT_FALSE(Await(step->HasSomethingToShowAsync(first, {})));
  armed = true;
  interstitial = true;
  EXPECT_TRUE(Await(step->HasSomethingToShowAsync(first, {})));
  FlowStopContext other = first;
  other.stopId = 2;
  EXPECT_FALSE(Await(step->HasSomethingToShowAsync(other, {})));
  EXPECT_TRUE(Await(step->ShowAsync(first, {})));
  EXPECT_EQ(atLevelEnd, std::vector<bool>{true});
  EXPECT_FALSE(Await(step->ShowAsync(first, {})));  // disarmed
  // The home screen does not depend on arming: `armed` is already false here and the offer still
  // runs.
  const FlowStopContext home{.reason = FlowStopReason::Loss, .host = FlowStopHostKind::Home};
  EXPECT_TRUE(Await(step->ShowAsync(home, {})));
  EXPECT_EQ(onHome, 1);
  EXPECT_FALSE(step->AllowsReason(FlowStopReason::Launch));
}

}  // namespace
}  // namespace pondero
