/*
 * Checks the easing and stacking rules of the cash link popups, the text keys a build needs, the
 * ring of recorded events, and the popups themselves on a clock the test drives. The plain tests
 * call static functions, while the fixture starts a screen with the two coinvale popups
 * registered. Seams, the event ring and the bootstrap hold static state that outlives a test, so
 * the tests reset what they use, before or after.
 */
#include <gmock/gmock.h>

#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/cashlink/kit/cash_link_qa.h"
#include "game/cashlink/kit/port_seams.h"
#include "game/cashlink/ui/cash_link_entry_button.h"
#include "game/cashlink/ui/cash_link_ui_host.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

TEST(CashLinkPopupRulesTest, TheShowEasesInAndALaterPopupSortsAbove) {
  EXPECT_EQ(CashLinkPopupBase::ShowProgress(0, 0.2f), 0);
  EXPECT_FLOAT_EQ(CashLinkPopupBase::ShowProgress(0.1f, 0.2f), 0.5f);
  // The tested points fit 3t² - 2t³ with t as elapsed over duration: 0.05 / 0.2 gives t = 0.25,
  // and 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(CashLinkPopupBase::ShowProgress(0.05f, 0.2f), 0.15625f);
  EXPECT_EQ(CashLinkPopupBase::ShowProgress(1, 0.2f), 1);
  // A zero duration counts as finished, so nothing is divided by zero.
  EXPECT_EQ(CashLinkPopupBase::ShowProgress(0, 0), 1);
  EXPECT_EQ(CashLinkPopupBase::SortingOrderAbove(100, {}), 100);
  // The result is one above the highest order in use, 103 + 1. With 20 alone the base of 100 is
  // kept, as 21 would sort below it.
  EXPECT_EQ(CashLinkPopupBase::SortingOrderAbove(100, {100, 103}), 104);
  EXPECT_EQ(CashLinkPopupBase::SortingOrderAbove(100, {20}), 100);
}

TEST(CashLinkStringKeysTest, EachBuildNeedsTheSharedKeysAndThoseOfItsProviders) {
  using namespace CashLinkStringKeys;  // NOLINT(google-build-using-namespace)
  EXPECT_EQ(All().size(), 19u);
  EXPECT_EQ(All().front(), PopupTitle);
  const std::vector<std::string> freecash{"freecash"}, coinvale{"coinvale"},
      both{"freecash", "coinvale"}, other{"FreeCash"};
  // 14 and 13 make 27 against 19 keys in total, so 8 are counted twice: the shared ones, as long
  // as no key belongs to both providers.
  EXPECT_EQ(ForProviders(&freecash).size(), 14u);
  EXPECT_EQ(ForProviders(&coinvale).size(), 13u);
  EXPECT_EQ(ForProviders(&both), All());
  // Ids are compared with their case, so FreeCash adds nothing to the shared keys.
  EXPECT_EQ(ForProviders(&other), SharedKeys());
  EXPECT_EQ(ForProviders(nullptr), SharedKeys());
}

TEST(CashLinkQaTest, TheRingKeepsTheLastThirtyEventsAsLines) {
  TemplateCashLinkQa::ClearForTests();
  // This event and the thirty after it make 31, so the ring drops this one and c_cash_0 becomes
  // the oldest.
  TemplateCashLinkQa::Record("c_cash_seam_error", {{"seam", "LEVEL.Reached"}});
  for (int i = 0; i < 30; ++i) TemplateCashLinkQa::Record("c_cash_" + std::to_string(i), {});
  const std::vector<std::string> events = TemplateCashLinkQa::LastEvents();
  ASSERT_EQ(events.size(), 30u);
  EXPECT_EQ(events.front(), "c_cash_0");
  TemplateCashLinkQa::ClearForTests();
  TemplateCashLinkQa::Record("c_cash_seam_error", {{"seam", "LEVEL.Reached"}});
  EXPECT_EQ(TemplateCashLinkQa::LastEvents(),
            std::vector<std::string>{"c_cash_seam_error seam=LEVEL.Reached"});
  // An id that is no known provider is dropped and a repeat counts once, which leaves coinvale
  // alone.
  TemplateCashLinkQa::SetDeclaredForTests(std::vector<std::string>{"coinvale", "x", "coinvale"});
  EXPECT_EQ(TemplateCashLinkQa::DeclaredProviderIds(), std::vector<std::string>{"coinvale"});
  // The override is static, so it is taken back here; without it both providers are declared.
  TemplateCashLinkQa::SetDeclaredForTests(std::nullopt);
  EXPECT_EQ(TemplateCashLinkQa::DeclaredProviderIds(),
            (std::vector<std::string>{"freecash", "coinvale"}));
}

TEST(CashLinkQaTest, AGrantCountsAlsoWhenTheGameFailsToPayIt) {
  TemplateCashLinkQa::ClearForTests();
  PortSeams::RewardGrant.Fill([](int) { throw std::runtime_error("no wallet"); });
  const CashLinkDeps deps = TemplateCashLinkBootstrap::BuildDeps(nullptr, nullptr, {});
  // The exception from the seam must not leave GrantReward, and the 300 still enters the total.
  deps.GrantReward(300);
  deps.LogEvent("c_cash_reward", {{"provider", "coinvale"}});
  EXPECT_EQ(TemplateCashLinkQa::GrantedTotal(), 300);
  EXPECT_EQ(TemplateCashLinkQa::LastEvents(),
            std::vector<std::string>{"c_cash_reward provider=coinvale"});
  // Without this the throwing handler would stay in place for later tests.
  PortSeams::ResetAll();
  TemplateCashLinkQa::ClearForTests();
}

// The popups of the game, as its UI manager or the kit's own host shows them.
class CashLinkPopupTest : public ScreenTest {
 protected:
  // Ties each popup type to its UI id and its content path, which GetUIAsync needs to load it by
  // type alone.
  CashLinkPopupTest() {
    Start({{typeid(CoinvaleLinkPopup), UIControllerId::CoinvaleLinkPopup,
            "content/cash_link/coinvale_link"},
           {typeid(CoinvaleInfoPopup), UIControllerId::CoinvaleInfoPopup,
            "content/cash_link/coinvale_info"}});
  }
  ~CashLinkPopupTest() override {
    // A test may have filled the canvas seam with a handler that captures its parent object, which
    // would otherwise be held past the test.
    PortSeams::ResetAll();
    TemplateCashLinkBootstrap::ClearStaticState();
  }
  const CashLinkPopupContent content{
      .ProviderId = "coinvale", .Placement = "test", .LinkReward = 300, .CashReward = "<b>$5</b>"};
};

TEST_F(CashLinkPopupTest, ThePanelSlidesDownAsItFadesInAndTheRowsLockClosing) {
  const Ref<CoinvaleLinkPopup> popup = Await(UIManager::GetUIAsync<CoinvaleLinkPopup>());
  popup->Init(content);
  const Ref<Rect> panel = Rect::Of(popup->Find("panel"));
  // The rest position is read before ShowAsync moves the panel.
  const Vec2 rest = panel->AnchoredPosition();
  // The task is kept rather than awaited, so that the test can look at the popup halfway through.
  const Task<> shown = popup->ShowAsync();
  Advance(0.1);
  EXPECT_GT(popup->GetCanvasGroup()->alpha, 0.2f);
  EXPECT_LT(popup->GetCanvasGroup()->alpha, 0.9f);
  // A larger y is higher up, so the panel is still more than 10 units above its place.
  EXPECT_GT(panel->AnchoredPosition().y, rest.y + 10);
  Advance(0.2);
  EXPECT_EQ(popup->GetCanvasGroup()->alpha, 1);
  EXPECT_EQ(panel->AnchoredPosition(), rest);
  // Closing waits for the rows and half a second more; the back key too.
  popup->RequestClose();
  popup->OnBackButtonSignalReceived();
  Advance(0.5);
  EXPECT_TRUE(popup->IsVisible());
  Await(shown);
  EXPECT_FALSE(popup->DismissLocked());
  // The same request that was ignored before works now that the show has ended and the lock is
  // off.
  popup->RequestClose();
  Advance(0.3);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(CashLinkPopupBase::AnyOpen());
}

TEST_F(CashLinkPopupTest, ALinkMadeWhileItComesInClosesItWithoutTheRows) {
  const Ref<CoinvaleLinkPopup> popup = Await(UIManager::GetUIAsync<CoinvaleLinkPopup>());
  popup->Init(content);
  const Task<> shown = popup->ShowAsync();
  // One step lets the show begin, so that the signals below reach a popup that is still coming in.
  Step();
  CashLinkManager::OnLinkedStateChanged()("freecash");
  CashLinkManager::OnLinkedStateChanged()("coinvale");
  // The show task ends as well, so a caller waiting for it is not left hanging when the popup
  // closes early.
  Await(shown);
  Advance(0.3);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_TRUE(popup->Closed().IsDone());
}

TEST_F(CashLinkPopupTest, TheKitsHostPlacesItsPopupsOverEachOtherAndRemovesThemClosed) {
  EXPECT_FALSE(std::dynamic_pointer_cast<TemplateCashLinkUIHost>(
      TemplateCashLinkBootstrap::ResolveUiHost("game")));
  const auto host = std::dynamic_pointer_cast<TemplateCashLinkUIHost>(
      TemplateCashLinkBootstrap::ResolveUiHost("kit"));
  ASSERT_TRUE(host);
  // Without a parent there is no popup.
  EXPECT_FALSE(Await(host->LoadAsync(CashLinkUIRole::LinkPopup, "coinvale")));
  const Ref<Object> parent = Build("{Rect: , Canvas: }");
  // The seam is asked at load time, so filling it after the host was made is enough.
  PortSeams::UiCanvas.Fill([parent] { return parent; });
  // With a parent in place, a provider without a popup is still refused.
  EXPECT_FALSE(Await(host->LoadAsync(CashLinkUIRole::LinkPopup, "other")));

  const CashLinkUIPtr link = Await(host->LoadAsync(CashLinkUIRole::LinkPopup, "coinvale"));
  const CashLinkUIPtr info = Await(host->LoadAsync(CashLinkUIRole::InfoPopup, "coinvale"));
  ASSERT_TRUE(link && info);
  link->Init(content);
  info->Init(content);
  Await(host->OpenAsync(link));
  Await(host->OpenAsync(info));
  // The first popup takes the base order of 100, and the second goes one above it.
  std::vector<int> orders;
  for (const Ref<Object>& child : parent->Children())
    orders.push_back(*child->Get<CashLinkPopupBase>()->SortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{100, 101}));

  EXPECT_TRUE(CashLinkPopupBase::CloseTopMost());
  Await(info->Closed());
  // Leaves time for the closed popup's object to be taken off the canvas; the popup below it stays
  // open.
  Step(2);
  EXPECT_EQ(parent->Children().size(), 1u);
  EXPECT_TRUE(CashLinkPopupBase::AnyOpen());
  Await(host->CloseAsync(link));
  EXPECT_FALSE(CashLinkPopupBase::AnyOpen());
}

}  // namespace
}  // namespace pondero
