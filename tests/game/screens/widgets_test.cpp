/*
 * Tests the small parts that screens are made of: texts and counters, buttons, side entries, the
 * level path, and layout in both reading directions. Some tests call a formatting function
 * directly, others build one widget from its content file or start the whole home screen. Several
 * widgets follow state kept elsewhere, such as the wallet, the rewards still in flight or the
 * level supplier, so the tests change that state and then look at the widget. The layout tests
 * rebuild the layout before they compare world positions.
 */
#include "engine/async/task_source.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/mirrored.h"
#include "game/extras/flights/reward_flight_pending.h"
#include "game/level/level_manager.h"
#include "game/screens/boosters/booster_pack_flight.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/home/home_side_entry.h"
#include "game/screens/lives/life_widgets.h"
#include "game/screens/settings/link_buttons.h"
#include "game/screens/widgets/bulb_button.h"
#include "game/screens/widgets/lock_warning_text.h"
#include "game/screens/widgets/watch_rewarded_ad.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

using WidgetsTest = ScreenTest;

// Fractions round up before the text is made: 3599.2 becomes 3600 and so gains an hour field,
// 3598.5 becomes 3599 or 59:59. 7503 is 2 hours, 5 minutes and 3 seconds. Below zero the text
// stays at 00:00.
TEST_F(WidgetsTest, CountdownsRoundUpToWholeSeconds) {
  const std::pair<double, const char*> cases[] = {{3599.2, "1:00:00"}, {3598.5, "59:59"},
                                                  {7503, "2:05:03"},   {0.4, "00:01"},
                                                  {0, "00:00"},        {-5, "00:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(LifeTimerView::FormatCountdown(TimeSpan::FromSeconds(seconds)), text);
}

// An unescaped & would start a new field and a # would end the link, so both are percent-encoded
// along with the newline. Without an address there is no link at all.
TEST_F(WidgetsTest, NothingInAMailCanCutItShortOrAddFields) {
  EXPECT_EQ(SupportButton::MailLink("a@example.com", "Q&A #1", "x&bcc=y\n"),
            "mailto:a@example.com?subject=Q%26A%20%231&body=x%26bcc%3Dy%0A");
  EXPECT_EQ(SupportButton::MailLink("", "subject", "body"), "");
}

// The wallet holds 500 + 30 = 530 at once, but the 30 in flight are subtracted and 500 is shown.
// Releasing 10 of them raises the text to 510, with no refresh called by the test.
TEST_F(WidgetsTest, TheBulbCounterLeavesOutWhatIsStillFlying) {
  const auto counter = Build("use: content/screens/widgets/bulb_button")->Get<BulbButton>();
  Wallet().AddBulb(30, "test");
  RewardFlightPending::Add(RewardKind::Bulb, 30);
  EXPECT_EQ(counter->bulbCountText->Text(), "500");
  RewardFlightPending::Release(RewardKind::Bulb, 10);
  EXPECT_EQ(counter->bulbCountText->Text(), "510");
}

// Built with hides set, the button stays away while it has no rule, even with an ad ready. Setting
// the rule takes effect at once, whereas a change in readiness is seen here after Refresh.
TEST_F(WidgetsTest, ARewardedButtonNeedsBothAnAdAndItsRule) {
  const auto button = Build("{use: content/screens/widgets/rewarded_button, with: {hides: true}}")
                          ->Get<WatchRewardedAd>();
  bool isReady = true;
  button->SetReadinessSource([&] { return isReady; });
  button->Refresh();
  // isReady is true at this point, so the missing rule alone keeps the button hidden.
  EXPECT_FALSE(button->IsShown());
  button->SetVisibilityRule([] { return true; });
  EXPECT_EQ(button->visibilityGroup->alpha, 1);
  isReady = false;
  button->Refresh();
  EXPECT_FALSE(button->visibilityGroup->BlocksHits());
}

TEST_F(WidgetsTest, ALockWarningShownTwiceEndsWhereItBelongs) {
  const auto warning =
      Build("{at: [1, 2], LockWarningText: , /titleText: {Label: }, /descriptionText: {Label: }}")
          ->Get<LockWarningText>();
  const Vec3 rest = warning->Position();
  // The second Show comes 0.1 seconds into the first, while the warning is away from its place.
  // Were that moved position taken as the one to return to, the text would end up shifted.
  for (int i = 0; i < 2; ++i) {
    warning->Show("Locked", Color::Black(), "Later", {-3, 0});
    Advance(0.1);
    EXPECT_NE(warning->Position(), rest);
  }
  Advance(2);
  EXPECT_FALSE(warning->IsActiveSelf());
  EXPECT_EQ(warning->Position(), rest);
  EXPECT_EQ(warning->Scale().x, 1);
}

// An ignored LayoutItem is left out of its parent's arrangement, so hiding the part closes the gap
// in the column.
TEST_F(WidgetsTest, ASideEntryTakesNoRoomWhileItsPartIsHidden) {
  const auto entry =
      Build("{HomeSideEntry: {shownPart: part}, /part: {HomeSideEntryPart: {entry: ..}}}");
  EXPECT_FALSE(entry->Get<LayoutItem>()->ignore);
  entry->Find("part")->Hide();
  EXPECT_TRUE(entry->Get<LayoutItem>()->ignore);
}

TEST_F(WidgetsTest, AFeaturesSideEntryJoinsItsColumnWhenTheHomeScreenIsMade) {
  // The entry has to be added before the home screen is built, because the column is filled at
  // that time. It lands last in the right column and leaves the left one empty.
  HomeSideEntries::Add(HomeSideColumn::Right, "content/ui/badge");
  const auto home = StartWith<HomeLayout>("home");
  const Ref<Object> column = home->GetObject()->Find("rightEntries");
  EXPECT_EQ(column->Children().back()->Name(), "badge");
  EXPECT_EQ(home->GetObject()->Find("leftEntries")->ChildCount(), 0);
}

// A named player who has not signed in sees both buttons: the name beneath the face stays clear
// of the save-progress button under it.
TEST_F(WidgetsTest, TheProfileNameIsClearOfTheButtonBelowIt) {
  const auto home = StartWith<HomeLayout>("home");
  const Ref<Object> name = home->GetObject()->Find("profileName");
  name->SetActive(true);
  RebuildLayout(home->GetObject());
  const Box nameBox = Rect::Of(name)->WorldBox();
  const Box buttonBox = Rect::Of(home->GetObject()->Find("saveProgressButton"))->WorldBox();
  // World y grows upward, so the lower edge of the name must lie above the upper edge of the
  // button.
  EXPECT_GT(nameBox.min.y, buttonBox.max.y);
}

TEST_F(WidgetsTest, ThePathAdvancesFromTheWonLevelUnlessItIsCleared) {
  const auto home = StartWith<HomeLayout>("home");
  // The index counts from zero: index 1 means that level 1 is won and level 2 is next. The front
  // view therefore reads "1" during the advance and "2" after it.
  LevelManager::GetLevelSupplier().RestoreReachedLevelIndex(1);
  const Ref<LevelView> front = home->levelPath->levelViews[0];
  for (const bool isCleared : {false, true}) {
    home->PrepareLevelAdvance();
    Await(home->SetActivationStateAsync(true));
    const Vec2 rest = Rect::Of(front)->AnchoredPosition();
    const Task<> advance = home->PlayLevelAdvanceAsync();
    Advance(0.5);
    EXPECT_EQ(front->levelNoText->Text(), "1");
    EXPECT_NE(Rect::Of(front)->AnchoredPosition(), rest);
    // Clearing in mid-advance must still let the awaited task end, with the same text and resting
    // position as an advance that played to its end.
    if (isCleared) home->ClearLevelAdvance();
    Await(advance);
    EXPECT_EQ(front->levelNoText->Text(), "2");
    EXPECT_EQ(Rect::Of(front)->AnchoredPosition(), rest);
  }
}

TEST_F(WidgetsTest, ThePathShowsNoLevelPastTheLast) {
  const auto home = StartWith<HomeLayout>("home");
  const int lastLevelNo = LevelManager::TotalLevelCount();
  // Two levels before the end, and with every level solved.
  for (const int reachedIndex : {lastLevelNo - 2, lastLevelNo}) {
    LevelManager::GetLevelSupplier().RestoreReachedLevelIndex(reachedIndex);
    home->levelPath->Refresh();
    int shown = 0;
    for (const Ref<LevelView>& view : home->levelPath->levelViews) {
      const bool exists = std::stoi(view->levelNoText->Text()) <= lastLevelNo;
      EXPECT_EQ(view->GetObject()->IsActiveSelf(), exists) << view->levelNoText->Text();
      shown += exists;
    }
    EXPECT_EQ(shown, reachedIndex == lastLevelNo ? 0 : 2);
  }
}

TEST_F(WidgetsTest, ABoughtBoosterIsUsedEvenIfItNeverLands) {
  const auto host = StartWith<WatchRewardedAdPopup>("watch_rewarded_ad");
  Await(host->SetActivationStateAsync(true));
  // Nothing completes this source, so the booster can only go on once the wait for the landing
  // gives up, between 1 and 1.6 seconds after the start.
  const TaskSource<> landing;
  int heldAtRerun = 0;
  const Task<> use = BoosterPackFlight::HideThenRerunAfterLandingAsync(
      {RewardKind::Hint, landing.GetTask(), true}, {}, host, [&] {
        // The hint is still held back while the rerun is going on and is released after it, so the
        // count is 1 here and 0 at the end.
        heldAtRerun = RewardFlightPending::Get(RewardKind::Hint);
        return CompletedTask();
      });
  Advance(1);
  // Input to the popup stays disabled for as long as the wait lasts, and must be given back
  // afterwards.
  EXPECT_TRUE(host->ForegroundDisabler()->IsEnabled());
  Advance(0.6);
  EXPECT_TRUE(use.Succeeded());
  EXPECT_EQ(heldAtRerun, 1);
  EXPECT_EQ(RewardFlightPending::Get(RewardKind::Hint), 0);
  EXPECT_FALSE(host->ForegroundDisabler()->IsEnabled());
}

// In a language that reads right to left, what comes first in a row of a screen is at the right:
// a price's or a counter's icon before its amount, a button's words before their price, the
// first stage's dot before the second's.
TEST_F(WidgetsTest, RowsStartAtTheRightInALanguageThatReadsRightToLeft) {
  const struct {
    const char* screen;
    const char* first;
    const char* second;
  } cases[] = {
      {"content/screens/widgets/price", "boosterIcon", "amount"},
      {"content/screens/home", "bulbButton/icon", "bulbButton/label"},
      {"content/screens/home", "bulbButton/label", "bulbButton/plus"},
      {"content/screens/gameplay", "bulbButton/icon", "bulbButton/label"},
      {"content/screens/gameplay", "stageDots/dot1", "stageDots/dot2"},
      {"content/screens/widgets/hint_row", "lockIcon", "numberText"},
      {"content/screens/widgets/hint_row", "numberText", "costBadge"},
      {"content/screens/widgets/hint_row", "mark", "hintText"},
      {"content/screens/booster_offer", "buy/label", "buy/boosterIcon"},
      {"content/screens/fail_flow", "bulbOnlyContinueButton/label", "bulbOnlyContinueButton/bulb"},
      {"content/screens/fail_flow", "bulbOnlyContinueButton/bulb", "bulbOnlyContinueButton/cost"},
      {"content/screens/widgets/rewarded_button", "icon", "label"},
      {"content/screens/widgets/rewarded_button", "label", "amount"},
      {"content/screens/out_of_lives", "refillAll/heart", "refillAll/price"},
      {"content/screens/level_gift", "prize/bulb", "prize/amountText"},
      {"content/screens/settings", "youtube/label", "youtube/prizeIcon"},
      {"content/shop/bundle", "art", "price"},
      {"content/shop/bundle", "bulb", "noAds"},
      {"content/shop/offer_card", "tray", "price"},
      {"content/screens/shop", "removeAds/icon", "removeAds/price"},
      {"content/screens/shop", "watchRewardedAd/icon", "watchRewardedAd/priceText"},
  };
  Start();
  for (const bool rightToLeft : {false, true}) {
    // Set before the build, so that the screen is made and laid out in this direction.
    ReadingDirection::Set(rightToLeft);
    for (const auto& [screen, first, second] : cases) {
      const auto root = Build(fmt::format("{{Canvas: , /screen: {{use: {}}}}}", screen));
      // A screen starts hidden, and what is beneath it is made when it is first shown.
      if (const auto ui = root->GetInChildren<UIBase>(Inactive::Include)) ui->Show();
      RebuildLayout(root);
      const auto middle = [&](const char* name) {
        const Ref<Object> part = root->Find(name);
        EXPECT_TRUE(part) << screen << ": " << name;
        // A failed expectation does not end the test, so a misspelt path is reported with its
        // screen and yields 0, and no null part is dereferenced.
        return part ? Rect::Of(part)->WorldBox().Center().x : 0.f;
      };
      // One comparison covers both directions: the first part lies further right exactly when the
      // language reads right to left.
      EXPECT_EQ(middle(first) > middle(second), rightToLeft) << screen << ": " << first;
      Destroy(root);
    }
  }
  // The direction is set through a static call and not on the scene, so it is put back for
  // whatever runs next.
  ReadingDirection::Set(false);
}

TEST_F(WidgetsTest, AProgressBarFillsFromWhereTheLanguageStarts) {
  Start();
  for (const bool rightToLeft : {false, true}) {
    ReadingDirection::Set(rightToLeft);
    // At 0.3 the middle of the fill lies about 0.15 of the width from the starting edge, clearly
    // to one side of the bar's middle. A full bar would have both middles in one place and show no
    // direction.
    const auto bar = Build("{Canvas: , /bar: {use: content/ui/progress_bar, with: {value: 0.3}}}");
    RebuildLayout(bar);
    const auto middle = [&](const char* name) {
      return Rect::Of(bar->Find(name))->WorldBox().Center().x;
    };
    EXPECT_EQ(middle("fill") > middle("bar"), rightToLeft);
    Destroy(bar);
  }
  ReadingDirection::Set(false);
}

// The lives popups lay their balance over the home counter: its icon on the counter's, and its
// pill over the counter's plus, which is at the left in a language that reads right to left.
TEST_F(WidgetsTest, TheBalanceOverAHomePopupCoversTheHomeCounter) {
  Start();
  for (const bool rightToLeft : {false, true}) {
    ReadingDirection::Set(rightToLeft);
    // Show comes before the layout is rebuilt, since a screen's contents are made when it is first
    // shown.
    const auto built = [&](const char* screen) {
      const auto root = Build(fmt::format("{{Canvas: , /screen: {{use: {}}}}}", screen));
      root->GetInChildren<UIBase>(Inactive::Include)->Show();
      RebuildLayout(root);
      return root;
    };
    const auto home = built("content/screens/home");
    const auto popup = built("content/screens/out_of_lives");
    const auto box = [](const Ref<Object>& root, const char* name) {
      return Rect::Of(root->Find(name))->WorldBox();
    };
    const Box wallet = box(popup, "wallet/wallet");
    const Box plus = box(home, "bulbButton/plus");
    // Only the horizontal extent is compared: the popup's pill must reach at least as far as the
    // plus on both sides, and the two icons may differ by one unit at most.
    EXPECT_LE(wallet.min.x, plus.min.x) << rightToLeft;
    EXPECT_GE(wallet.max.x, plus.max.x) << rightToLeft;
    EXPECT_NEAR(box(popup, "wallet/icon").Center().x, box(home, "bulbButton/icon").Center().x, 1)
        << rightToLeft;
    Destroy(home);
    Destroy(popup);
  }
  ReadingDirection::Set(false);
}

}  // namespace
}  // namespace pondero
