/*
 * Follows purchases from the request to the goods, and the shop buttons that depend on them.
 * OpenStore supplies a scripted store whose requests stay open until a test settles them, while
 * Buy brings in a purchase directly. That makes it possible to check who learns of an outcome,
 * what is credited when nobody is waiting any more, and what remains after Kill. Prices and labels
 * are checked in scenes built before and after the store opens.
 */
#include "engine/ui/button.h"
#include "game/economy/shop/iap_button_content_setter.h"
#include "game/economy/store/iap_offer_availability.h"
#include "game/economy/store/iap_offer_purchase_service.h"
#include "tests/game/economy/economy_test.h"

namespace pondero {
namespace {

using enum ProductName;
using StoreTest = EconomyTest;

TEST_F(StoreTest, CreditsEveryItemBeforeItConfirms) {
  StartCountdowns();
  OpenStore();
  const auto& flights = Wire<IPurchaseEffects, RecordedFlights>();
  const Owner listener;
  int bulbsAtConfirmation = 0;
  // The balance is read inside the confirmation itself: 500 to begin with plus 2,500 from the
  // pack. A lower number would mean that confirmation came before the credit, and a crash between
  // the two could lose goods.
  listener.On(StoreLayer::OnPurchaseConfirmed, [&] { bulbsAtConfirmation = Wallet().BulbCount(); });
  Buy(Pack15);
  EXPECT_EQ(bulbsAtConfirmation, 3000);
  EXPECT_EQ(flights.amounts, std::vector{2500});
  EXPECT_EQ(TakeEvents().back(),
            R"(c_purchase_verified {"product_id":"com.tarvostudio.pondero.pack15","price":5.0,)"
            R"("currency":"EUR"})");

  Step();
  Kill();
  StartCountdowns();
  EXPECT_TRUE(MyIAPManager::IsAdsRemoved());
  EXPECT_EQ(MyIAPManager::ConfirmedPurchaseCount(), 1);
  EXPECT_EQ(Stock().Get(BoosterType::SuperHint), 1);
  // Some time has passed since the purchase, hence the tolerance of 0.1 minutes around two hours.
  EXPECT_NEAR(EternalLife().RemainingTime().TotalMinutes(), 120, 0.1);
}

TEST_F(StoreTest, APackThatRemovesAdsGivesItsGoodsOnlyOnce) {
  OpenStore();
  const Owner screen;
  int early = 0, late = 0;
  screen.On(MyIAPManager::OnAdsRemoved, [&] { ++early; });
  EXPECT_TRUE(IapOfferAvailability::IsAvailable(Pack10));
  Buy(Pack10);
  screen.On(MyIAPManager::OnAdsRemoved, [&] { ++late; });
  // The second purchase still announces the removal of ads, so early hears two and late one, but
  // the bulbs stay at 500 + 4,000.
  Buy(Pack10);
  EXPECT_EQ(Wallet().BulbCount(), 4500);
  EXPECT_EQ(std::pair(early, late), std::pair(2, 1));
  EXPECT_FALSE(IapOfferAvailability::IsAvailable(Pack11));
  EXPECT_FALSE(IapOfferAvailability::IsAvailable(Pack20));
  EXPECT_TRUE(IapOfferAvailability::IsAvailable(Pack1));
}

TEST_F(StoreTest, AFlowLearnsTheOutcomeOfItsOwnPurchase) {
  IapOfferPurchaseService service;
  EXPECT_FALSE(service.PurchaseAsync(Pack1).Result());
  ScriptedStore& store = OpenStore();
  EXPECT_FALSE(service.PurchaseAsync(None).Result());
  EXPECT_FALSE(service.PurchaseAsync(Pack20).Result());
  // Neither of the two refused products may reach the store.
  EXPECT_TRUE(store.requests.empty());

  const auto& flights = Wire<IPurchaseEffects, RecordedFlights>();
  const Task<bool> bought = service.PurchaseAsync(Pack1);
  const Task<bool> refused = service.PurchaseAsync(Pack3);
  store.requests[1].TrySetResult(false);
  EXPECT_FALSE(Await(refused));
  // A purchase of another product must not settle the flow that waits for Pack1.
  Buy(Pack2);
  EXPECT_FALSE(bought.IsDone());
  store.requests[0].TrySetResult(true);
  EXPECT_TRUE(Await(bought));
  // Only Pack2's 10,000 bulbs fly. Pack1's purchase was awaited by a flow, and no flight was
  // started for it.
  EXPECT_EQ(flights.amounts, std::vector{10000});

  const Task<bool> unexplained = service.PurchaseAsync(Pack1);
  // A failure that brings no details still ends the waiting flow instead of leaving it to time
  // out.
  StoreLayer::OnPurchaseFailed({});
  EXPECT_FALSE(Await(unexplained));
}

TEST_F(StoreTest, APurchaseThatOutlastsTheWaitIsStillCredited) {
  ScriptedStore& store = OpenStore();
  const auto& flights = Wire<IPurchaseEffects, RecordedFlights>();
  const CancellationSource leave;
  // The service is a temporary and is gone after this statement, so the running task must not
  // depend on it.
  const Task<bool> abandoned = IapOfferPurchaseService().PurchaseAsync(Pack1, leave.Token());
  const Task<bool> forgotten = IapOfferPurchaseService().PurchaseAsync(Pack2);
  leave.Cancel();
  EXPECT_FALSE(abandoned.Result());
  // The wait lasts between 599 and 601 seconds: still open here, given up within the next two.
  Advance(599);
  EXPECT_FALSE(forgotten.IsDone());
  EXPECT_FALSE(Await(forgotten, 2));
  // Both flows have ended by now, yet the store's late answers credit the packs, and this time the
  // bulbs fly for both.
  for (const auto& request : store.requests) request.TrySetResult(true);
  EXPECT_EQ(flights.amounts, (std::vector{4000, 10000}));
}

// Sells Pack10 until ads are removed and Pack2 after that. The old prices come from other
// products, and the discount sits in a holder of its own so that it can be hidden.
constexpr auto kPackButton = R"(
Canvas:
/pack:
  IapPurchaseButtonHandler: {productName: Pack10, hasOldPrice: true, oldProductNames: [Pack1, Pack20]}
  IapButtonContentSetter:
    productNameOnRemoveAds: Pack2
    amountDisplays: [{ItemType: Bulb, AmountText: bulbs, Prefix: x}]
  /priceText: {Label: }
  /oldPriceText: {Label: }
  /discountTextHolder: {/discountText: {Label: }}
  /bulbs: {Label: }
  /bundleWithRemoveAds: {}
/removeAds: {HideOnAdsRemoved: }
)";

// Every label that is showing.
std::string Shown(const Ref<Object>& scene) {
  std::string text;
  for (const Ref<Label>& label : scene->GetAllInChildren<Label>()) text += label->Text() + "|";
  return text;
}

TEST_F(StoreTest, AButtonFollowsTheStoreAndTheRemovalOfAds) {
  const Ref<Object> early = Build(kPackButton);
  // Three labels show; the discount is hidden and so adds no separator.
  EXPECT_EQ(Shown(early), "---|||");
  early->GetInChildren<Button>()->onClick();
  EXPECT_TRUE(Logged("In App Purchasing is not initialized!"));

  ScriptedStore& store = OpenStore();
  // The old price equals the new one, so there is no discount to show.
  EXPECT_EQ(Shown(early), "EUR 5|EUR 5|x4,000|");
  early->GetInChildren<Button>()->onClick();
  store.requests[0].TrySetResult(true);
  // The button that saw the purchase and one built afterwards must agree: (5 - 3) / 5 gives 40%,
  // and the bulbs are those of Pack2.
  for (const Ref<Object>& scene : {early, Build(kPackButton)}) {
    EXPECT_EQ(Shown(scene), "EUR 3|EUR 5|40%|x10,000|");
    EXPECT_FALSE(scene->Find("bundleWithRemoveAds")->IsActiveSelf());
    EXPECT_FALSE(scene->Find("removeAds")->IsActiveSelf());
  }
}

TEST_F(StoreTest, WithoutAStoreAButtonShowsNoPrice) {
  const Ref<Object> scene = Build(kPackButton);
  // With no store supplied the attempt has to finish rather than hang, and the button keeps its
  // dashes.
  Await(StoreLayer::InitializeAsync(std::make_shared<GameIapCatalog>()));
  EXPECT_FALSE(StoreLayer::IsInitialized());
  EXPECT_TRUE(Shown(scene).starts_with("---|---|"));
}

}  // namespace
}  // namespace pondero
