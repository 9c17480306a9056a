/*
 * Checks when purchase offers may appear, which one is chosen and what showing it does. The first
 * purchase offer depends on level progress, earlier purchases, remote settings and the time since
 * the last step, and the tests change these one at a time. The popup tests give IAPOffersManager
 * their own callbacks through Init, so that loads, adds and closing happen when the test says so.
 * Kill followed by Start stands for a new launch, in which only what was saved remains.
 */
#include "engine/base/time.h"
#include "game/economy/offers/iap_offers_manager.h"
#include "game/economy/offers/my_iap_offers_manager.h"
#include "game/economy/offers/offer_popups.h"
#include "tests/game/config/remote_values.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

using enum ProductName;
using Offers = MyIAPOffersManager;

struct Progress : IEconomyLevels {
  int HighestCompletedLevelNo() override { return completed; }
  // Five completed levels are just enough for the level end offer; with four it is not due.
  int completed = 5;
};

class OffersTest : public EconomyTest {
 protected:
  // Returns the progress object that was wired in, so a test can change the level count while the
  // offers read it.
  Progress& Start() {
    OpenStore();
    Build("MyIAPOffersManager:");
    return Wire<IEconomyLevels, Progress>();
  }
};

TEST_F(OffersTest, TheFirstPurchaseOfferClimbsItsLadderOnceADay) {
  Start().completed = 4;
  EXPECT_FALSE(Offers::IsLevelEndOfferDue());
  // Wiring again puts a new Progress in place, with its default of five levels instead of the four
  // set above.
  Wire<IEconomyLevels, Progress>();
  EXPECT_TRUE(Offers::IsLevelEndOfferDue());

  Buy(FirstPurchaseOffer1);
  Kill();
  Start();
  // The second variant is chosen as soon as the first is owned, but may not be shown yet.
  EXPECT_EQ(Offers::ResolveFirstPurchaseVariant(), FirstPurchaseOffer2);
  // 86,390 + 10 = 86,400 seconds, exactly one day: ten seconds earlier the offer is still held
  // back.
  Time::ShiftUtc(86'390);
  EXPECT_FALSE(Offers::CanShowFPO());
  Time::ShiftUtc(10);
  EXPECT_TRUE(Offers::CanShowFPO());

  Buy(FirstPurchaseOffer2);
  EXPECT_TRUE(Settings::GetBool("com.tarvo.firstPurchaseOffer.FirstPurchaseOffer2"));
  EXPECT_EQ(Offers::ResolveFirstPurchaseVariant(), None);
}

TEST_F(OffersTest, TheFirstPurchaseOfferIsWithheld) {
  const auto remote = [](const char* json) { SetRemote("iap_offer_configs_json", json); };
  const auto own = MyIAPManager::MarkFirstPurchaseOfferPurchased;
  struct Case {
    std::function<void()> arrange;
    // Tells a pause from an end: with true the popup is withheld while the card remains in the
    // shop, with false the card goes as well.
    bool staysInShop;
  };
  int row = 0;
  // In the third row the start level of 6 is above the five completed, and the null switch does
  // not turn the offer off. In the fifth the first variant is owned, so the switch of the second
  // one decides. Owning the second variant ends the ladder.
  for (const Case& test : std::initializer_list<Case>{
           {[&] { Buy(Pack1); }, true},
           {Offers::SuppressFirstPurchaseOfferForSession, true},
           {[&] { remote(R"({"start_level":6,"fpo_active":null})"); }, true},
           {[&] { remote(R"({"fpo_active":false})"); }, false},
           {[&] { own(FirstPurchaseOffer1), remote(R"({"fpo2_active":false})"); }, false},
           {[&] { own(FirstPurchaseOffer1), Buy(RemoveAds); }, false},
           {[&] { own(FirstPurchaseOffer2); }, false},
       }) {
    SCOPED_TRACE(row++);
    Settings::DeleteAll();
    // Stored offer data that cannot be parsed must not keep the offer from being shown.
    Settings::SetString(PlayerPrefsOfferStorage::PLAYER_PREFS_KEY, "[damaged");
    Settings::Flush();
    Kill();
    Start();
    IAPOffersManager::SetShown(OfferKind::FirstPurchaseOffer1);
    // Proves that the offer was allowed before the arrangement, so the refusal below is due to
    // that row alone. It also shows that having been shown before does not withhold it.
    EXPECT_TRUE(Offers::CanShowFPO());
    test.arrange();
    EXPECT_FALSE(Offers::CanShowFPO());
    EXPECT_EQ(Offers::IsFpoCardVisible(Offers::ResolveFirstPurchaseVariant()), test.staysInShop);
  }
}

// Starts with a line break and indents by two spaces because it is appended to the "/offer:"
// block, where its keys must line up with "active".
constexpr auto kSequence = R"(
  IAPOfferBase:
    sequentialOfferConfigs: [{productName: Pack1}, {productName: Pack2}]
    offerConfigsWithRemoveAds: [{productName: Pack10}]
  /close: {Button: }
  /packContentText: {Label: }
  /buy: {IapPurchaseButtonHandler: Pack1}
)";

TEST_F(OffersTest, ASequenceGoesOnAcrossLaunchesAndThenGivesWayOrLoops) {
  const auto show = [&](bool loops) {
    Kill();
    Start();
    const Ref<Object> scene = Build(fmt::format("/offer:\n  active: false{}", kSequence));
    // The offer is built inactive so that the loop flag can be set before Show picks a product.
    // The search must therefore include inactive objects.
    const auto offer = scene->GetInChildren<IAPOfferBase>(Inactive::Include);
    offer->loopSequentialOffers = loops;
    offer->Show();
    return offer->packContentText->Text();
  };
  const std::string bulb = R"(<sprite="TarvoIAPOfferIcons" index=1>)";
  // Each call is a new launch, so the place in the sequence has to come from storage. Pack1 and
  // Pack2 take their turns, then the offer that removes ads follows; with looping on, the sequence
  // begins again at Pack1.
  EXPECT_EQ(show(false), "4,000" + bulb);
  EXPECT_EQ(show(false), "10,000" + bulb);
  EXPECT_EQ(show(false), R"(<sprite="TarvoIAPOfferIcons" index=0> + 4,000)" + bulb);
  EXPECT_EQ(show(true), "4,000" + bulb);
}

TEST_F(OffersTest, ARequestThatFailsDoesNotBlockTheNext) {
  const List<DesiredOffer> wanted{OfferCategory::IIAPDefaultOffer};
  EXPECT_FALSE(IAPOffersManager::ShowOffer(wanted).Result());
  EXPECT_TRUE(Logged("IAPOffers --> not initialized yet!"));

  List<TaskSource<Ref<IAPOfferBase>>> loads;
  IAPOffersManager::Init({
      .storage = std::make_shared<SaveDataOfferStorage>(),
      .offerConditionDict = {{OfferKind::NoAdsOffer1, {}},
                             {OfferKind::DoubleOffer, [] { return false; }},
                             {OfferKind::StandardOffer, {}}},
      .loadFunc =
          [&](OfferKind kind) {
            // Only the standard offer may be loaded: the double offer's condition is false, and a
            // condition left empty does not block an offer.
            EXPECT_EQ(kind, OfferKind::StandardOffer);
            return loads.emplace_back().GetTask();
          },
  });
  StepUntil(IAPOffersManager::IsInitialized);
  const Task<bool> failed = IAPOffersManager::ShowOffer(wanted);
  // A second request during a load is refused at once and starts no load of its own, so the next
  // entry in loads belongs to the request after the failure.
  EXPECT_FALSE(IAPOffersManager::ShowOffer(wanted).Result());
  // The error reaches the caller, and the manager must also clear its busy state, or the next
  // request would be refused.
  loads[0].TrySetError(IoError("The popup's file is gone."));
  EXPECT_THROW(failed.Result(), IoError);

  const Task<bool> empty = IAPOffersManager::ShowOffer(wanted);
  // A load that yields no popup answers false, and the offer is not marked as shown.
  loads[1].TrySetResult(nullptr);
  EXPECT_FALSE(empty.Result());
  EXPECT_FALSE(IAPOffersManager::IsShownBefore(OfferKind::StandardOffer));

  const Task<bool> shown = IAPOffersManager::ShowOffer(wanted);
  loads[2].TrySetResult(Build("{IAPOfferBase: , /close: {Button: }}")->Get<IAPOfferBase>());
  EXPECT_TRUE(shown.Result());
  EXPECT_TRUE(IAPOffersManager::IsShownBefore(OfferKind::StandardOffer));
}

TEST_F(OffersTest, ARewardedOfferPaysAndClosesOnlyWhenTheAdIsEarned) {
  std::string heard;
  std::function<void()> earn;
  IAPOffersManager::Init({
      .storage = std::make_shared<PlayerPrefsOfferStorage>(),
      .closeFunc = [&](auto) -> Task<> { return heard += " closed", Task<>(); },
      .showRewardedAdAction = [&](std::function<void()> action) { earn = action; },
      .logFirebaseEventAction = [&](const std::string& name) { heard += name; },
      .gainRewardedOfferAction = [&](auto) { heard += " gained"; },
  });
  Build("{NoAdsOfferRewarded: , /close: {Button: }, /watchRewarded: {Button: }}")
      ->Get<NoAdsOfferRewarded>()
      ->watchRewardedButton->onClick();
  // The click only asks for the ad. Logging, reward and closing wait for the callback, in that
  // order.
  EXPECT_EQ(heard, "");
  earn();
  EXPECT_EQ(heard, "c_rewarded_noAdsOffer gained closed");
}

}  // namespace
}  // namespace pondero
