#include "engine/async/task_source.h"
#include "engine/base/guid.h"
#include "game/screens/popups/pre_notification_popup.h"
#include "game/screens/popups/rate_us_popup.h"
#include "game/screens/popups/restore_zibbo_tokens_popup.h"
#include "game/screens/privacy/delete_account_popups.h"
#include "game/screens/screen_seams.h"
#include "platform/in_app_review.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

using PopupsTest = ScreenTest;

struct Notifications : INotifications {
  void RequestPermissionAndScheduleNotifications() override { OnNotificationStatusChanged(true); }
  List<int> PermissionLevels() override { return {3, 7}; }
  int PreNotificationBulbAmount() override { return 3600; }
};

// Level 8 is not among the permission levels, so nothing opens. At level 7 the first permission
// leaves the balance at 500, the second adds 3600 to make 4100, and the third adds nothing.
TEST_F(PopupsTest, AllowingNotificationsPaysOnceAndNotTheFirstTime) {
  Wire<INotifications, Notifications>();
  const auto popup = StartWith<PreNotificationPopup>("pre_notification");
  Await(PreNotificationPopup::TryShow(8));
  EXPECT_FALSE(popup->IsVisible());
  for (const int balance : {500, 4100, 4100}) {
    Await(PreNotificationPopup::TryShow(7));
    Click(popup->allowButton);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Wallet().BulbCount(), balance);
  }
}

struct Review : platform::IInAppReview {
  Task<std::string> RequestReviewAsync() override { return {}; }
  Task<std::string> LaunchReviewAsync() override {
    ++launches;
    return {};
  }
  int launches = 0;
};

TEST_F(PopupsTest, OnlyAGoodRatingLeadsToTheStoresReview) {
  const auto& review = Wire<platform::IInAppReview, Review>();
  const auto popup = StartWith<RateUsPopup>("rate_us");
  for (const auto [stars, launches] : {std::pair{3, 0}, {4, 1}}) {
    Await(popup->SetActivationStateAsync(true));
    // The stars are indexed from zero, so a rating of 4 is stars[3].
    Click(popup->stars[stars - 1]);
    Click(popup->submitButton);
    EXPECT_EQ(review.launches, launches);
  }
}

TEST_F(PopupsTest, RestoringTokensPaysOnceAndClosingTakesTwoPresses) {
  const auto popup = StartWith<RestoreZibboTokensPopup>("restore_tokens");
  std::string answers;
  const auto show = [&] {
    Await(popup->InitializeAndShowAsync([&]() -> Task<> { co_return void(answers += "closed "); },
                                        [&]() -> Task<> { co_return void(answers += "restored "); },
                                        "test"));
  };
  show();
  Click(popup->closeButton);
  EXPECT_TRUE(popup->items2->IsActiveInHierarchy());
  // The first press only swaps in the second set of items; this one closes the popup and runs the
  // closing callback.
  Click(popup->closeButton);

  Wallet().AddBulb(1300, "test");
  show();
  EXPECT_TRUE(popup->items1->IsActiveInHierarchy());
  // The position is read once, before either tap, so that both land on the same spot with no pause
  // between them. The balance is 500 + 1300 = 1800 and one restore takes 900; a second would leave
  // 0 and add another "restored ".
  const Vec2 restore = At(popup->restoreButton);
  Tap(restore);
  Tap(restore);
  Advance(0.5);
  EXPECT_EQ(answers, "closed restored ");
  EXPECT_EQ(Wallet().BulbCount(), 900);
}

struct Privacy : IPrivacyRightsService {
  std::optional<std::string> UserId() override { return id; }
  bool IsDeleteAccountEnabled() override { return true; }
  void CopyUserId() override {}
  // Every call leaves an unfinished task behind, so the size of the list counts the requests and
  // the test decides when and how each one ends.
  Task<bool> DeleteMyDataAsync() override { return deletions.emplace_back().GetTask(); }
  void RestartApp() override {}

  std::optional<std::string> id;
  std::vector<TaskSource<bool>> deletions;
};

TEST_F(PopupsTest, OnlyARealIdCanBeCopied) {
  Privacy service;
  // A missing id, an empty one and the text of a default Guid all count as having no id.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false}, {"", false}, {Guid().ToString(), false}, {"player-7", true}};
  for (const auto& [id, canCopy] : cases) {
    service.id = id;
    EXPECT_EQ(PrivacyRightsState::From(service).CanCopy(), canCopy);
  }
}

TEST_F(PopupsTest, ADeletionCannotBeLeftOrDoubledAndMayBeTriedAgain) {
  auto& service = Wire<IPrivacyRightsService, Privacy>();
  const auto popup = StartWith<DeleteAccountConfirmPopup>("delete_account_confirm");
  Await(popup->SetActivationStateAsync(true));
  // A result of false and a thrown error must end alike: the popup stays open with its error text.
  // The second round also shows that a new attempt is accepted and hides the earlier error while
  // it runs.
  for (const bool throws : {false, true}) {
    service.deletions.clear();
    Click(popup->yesButton);
    Click(popup->yesButton);
    Strike(Key::Escape);
    Click(popup->noButton);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FALSE(popup->errorText->IsActiveSelf());
    ASSERT_EQ(service.deletions.size(), 1u);

    throws ? service.deletions[0].TrySetError(IoError("lost"))
           : service.deletions[0].TrySetResult(false);
    Step(1);
    EXPECT_TRUE(popup->errorText->IsActiveSelf());
  }
}

}  // namespace
}  // namespace pondero
