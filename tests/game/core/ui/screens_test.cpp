/*
 * Drives the game's screens the way a player would, with taps and the back key, and checks what is
 * visible, focused, blocked and paused. The fixture writes a small YAML file for each screen,
 * registers it under its type and id, and builds the manager that creates screens on request. Get
 * fetches a screen without showing it, and Open also shows it and runs a frame. Transitions take
 * time, so tests either await them or advance the clock, and some stop halfway on purpose. Popups,
 * the cover and the task overlay share the back button and the touch area, hence the many checks
 * that nothing stays blocked.
 */
#include <fstream>

#include "engine/base/paths.h"
#include "engine/base/time.h"
#include "engine/input/picking.h"
#include "game/core/ui/buttons.h"
#include "game/core/ui/screen_cover.h"
#include "game/core/ui/task_overlay_controller.h"
#include "game/core/ui/ui_manager.h"
#include "tests/support/gestures.h"

namespace pondero {
namespace {

using testing::ElementsAre;

class FirstPage : public LayoutBase {};
class SecondPage : public LayoutBase {};
class FirstPopup : public PopupBase {
 public:
  bool failsOnEnter = false;
  // This is not a coroutine, so the error is thrown by the call itself and not carried in the
  // returned task. Callers have to cope with that as well.
  Task<> OnUIEnterAsync() override {
    if (failsOnEnter) throw InvalidOperationError("no entry");
    return PopupBase::OnUIEnterAsync();
  }
};
class SecondPopup : public PopupBase {};
class Unlisted : public PopupBase {};
class Mistaken : public PopupBase {};
REGISTER_COMPONENT(FirstPage);
REGISTER_COMPONENT(SecondPage);
REGISTER_COMPONENT(FirstPopup);
REGISTER_COMPONENT(SecondPopup);

class ScreensTest : public GestureTest {
 protected:
  ScreensTest() {
    using enum UIControllerId;
    // The entry for Mistaken names a file that holds a FirstPopup, so loading works and the cast
    // to the requested type fails. Unlisted is left out on purpose.
    PonderoUIHost::Register({
        Entry<FirstPage>(HomeLayout, "{use: content/ui/layout, FirstPage: }"),
        Entry<SecondPage>(ShopLayout, "{use: content/ui/page, SecondPage: }"),
        Entry<FirstPopup>(RateUsPopup, "{use: content/ui/popup, FirstPopup: }"),
        Entry<SecondPopup>(QuitLevelPopup, "{use: content/ui/popup, SecondPopup: }"),
        Entry<Mistaken>(LevelGiftPopup, "{use: content/ui/popup, FirstPopup: }"),
    });
    _scene = Build("use: content/ui/manager");
  }

  template <class T>
  static ScreenEntry Entry(UIControllerId id, std::string_view yaml) {
    const std::filesystem::path file = DataPath(EnumName(id) + ".yaml");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // entry is used.
    std::ofstream(file) << yaml;
    return {typeid(T), id, file};
  }
  template <class T>
  Ref<T> Get() {
    return Await(UIManager::GetUIAsync<T>());
  }
  template <class T>
  Ref<T> Open() {
    Await(Get<T>()->SetActivationStateAsync(true));
    Step();
    return Get<T>();
  }
  // The half second lets the transition set off by the key finish before the next check.
  void Back() {
    Strike(Key::Escape);
    Advance(0.5);
  }

  Ref<Object> _scene;
};

TEST_F(ScreensTest, AScreenIsMadeOnceAndHiddenOrRefusedWithAReason) {
  const auto popup = Get<FirstPopup>();
  EXPECT_FALSE(popup->IsVisible());
  // The second request must return the same object, not a copy.
  EXPECT_EQ(Get<FirstPopup>(), popup);

  EXPECT_FALSE(Get<Unlisted>());
  EXPECT_TRUE(Logged("GetUIAsync() --> UIControllerId isn't registered! --> Unlisted"));
  EXPECT_THROW(Get<Mistaken>(), InvalidCastError);
  // The screen that failed its cast must leave nothing in the middle of the display to catch
  // touches.
  EXPECT_FALSE(Pick({540, 960}).object);

  DestroyNow(_scene);
  EXPECT_FALSE(Get<FirstPopup>());
  EXPECT_TRUE(Logged("UIManager doesn't exist in current scene!"));
}

TEST_F(ScreensTest, PopupsPauseStackInTheOrderShownAndKeepTheBackButtonFromALayout) {
  const auto second = Open<SecondPopup>();
  const auto first = Open<FirstPopup>();
  const auto page = Open<FirstPage>();
  // The layout was opened last but is placed beneath the popups, which keep the order they were
  // shown in.
  EXPECT_THAT(UIManager::NavigationStack(), ElementsAre(page, second, first));
  EXPECT_TRUE(Pick({540, 960}).object->IsInside(first));

  Back();
  EXPECT_EQ(UIManager::ActivePopup(), second);
  // One popup is still open, so time stays stopped; it runs again once the second is closed.
  EXPECT_EQ(Time::Scale(), 0);
  Back();
  EXPECT_FALSE(UIManager::ActivePopup());
  EXPECT_TRUE(page->IsFocused());
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(ScreensTest, BackIsLostDuringATransitionAndWhileBlocked) {
  const auto popup = Get<FirstPopup>();
  // The task is not awaited, so the key press that follows lands in the middle of the opening
  // transition and is dropped, not kept for later.
  popup->SetActivationStateAsync(true);
  Back();
  {
    // The block lasts as long as its holder lives, so leaving this scope frees the back button
    // without an explicit call.
    Owner holder;
    UIManager::BlockBackButton(&holder);
    Back();
    EXPECT_TRUE(popup->IsVisible());
  }
  Back();
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(ScreensTest, ALayoutGoesBackTheWayItCameAndCallsBackOnce) {
  const auto home = Open<FirstPage>();
  const auto shop = Get<SecondPage>();
  int returns = 0;
  Await(shop->NavigateFromActiveLayoutAsync([&]() -> Task<> { co_return void(++returns); }));
  // The shop is already the active layout, so navigating to it again must neither replace the
  // stored callback nor make the shop its own previous layout.
  Await(shop->NavigateFromActiveLayoutAsync());
  EXPECT_FALSE(home->IsVisible());

  Tap(At(shop->Find("back")));
  EXPECT_EQ(UIManager::ActiveLayout(), home);
  // The shop has already been left, so asking again must not run the callback a second time.
  Await(shop->NavigateToPreviousLayoutAsync());
  EXPECT_EQ(returns, 1);
  Back();
  EXPECT_TRUE(Logged("NavigateToAsync --> targetLayout is null!"));
}

TEST_F(ScreensTest, APopupShownWhileItClosesEndsUpWholeAndUsable) {
  const auto popup = Open<FirstPopup>();
  // The spot is taken while the popup stands at full size. Using it again at the end also shows
  // that the button came back to its place.
  const Vec2 close = At(popup->Find("close"));
  Tap(close);
  // This arrives while the popup is still closing, and the closing must not go on to hide it or
  // leave it half faded.
  Await(popup->SetActivationStateAsync(true, true));
  Advance(1);
  EXPECT_TRUE(popup->IsFocused());
  EXPECT_EQ(popup->GetCanvasGroup()->alpha, 1);
  Tap(close);
  Advance(1);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(ScreensTest, AFailingHookOrAnUnloadLeavesNothingBlocked) {
  const auto popup = Get<FirstPopup>();
  popup->failsOnEnter = true;
  EXPECT_THROW(Await(popup->SetActivationStateAsync(true)), InvalidOperationError);
  // The touch blocker raised for the transition has to come down even though the hook threw.
  EXPECT_FALSE(popup->ForegroundDisabler()->IsEnabled());

  const Task<> hiding = Open<SecondPopup>()->SetActivationStateAsync(false);
  // The scene goes while the popup is still hiding. The waiting task must end all the same, and
  // the pause held by the popup must be lifted.
  DestroyNow(_scene);
  Await(hiding);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(ScreensTest, TheCoverIsSharedAndPassesOnTheOutcome) {
  // The change runs once the cover is fully opaque, so the player does not see it happen, and its
  // result is passed to the caller.
  const Task<int> outer = ScreenCover::ShowThroughAsync<int>([&]() -> Task<int> {
    EXPECT_EQ(Get<ScreenCover>()->GetCanvasGroup()->alpha, 1);
    EXPECT_TRUE(UIManager::IsBackButtonBlocked());
    co_return 7;
  });
  // The first call is still under way, so this one shares its cover and its empty change is
  // finished at once.
  EXPECT_TRUE(ScreenCover::ShowThroughAsync([] { return Task<>(); }).IsDone());
  EXPECT_EQ(Await(outer), 7);

  // An error reaches the caller, but the cover and its block on the back button go first.
  EXPECT_THROW(Await(ScreenCover::ShowThroughAsync([]() -> Task<> { throw IoError("lost"); })),
               IoError);
  EXPECT_FALSE(Get<ScreenCover>()->IsVisible());
  EXPECT_FALSE(UIManager::IsBackButtonBlocked());
  EXPECT_THROW(Await(ScreenCover::ShowThroughAsync({})), ArgumentError);
}

TEST_F(ScreensTest, TheCoverLiftsAfterTenSecondsAndStillWaits) {
  const Task<> change = ScreenCover::ShowThroughAsync([] { return DelayRealtime(15); });
  Advance(10);
  // The change takes 15 seconds and the cover gives up after 10. Lifting it does not end the
  // change, so the task is still open at 11 seconds.
  EXPECT_TRUE(Get<ScreenCover>()->IsVisible());
  Advance(1);
  EXPECT_FALSE(Get<ScreenCover>()->IsVisible());
  EXPECT_TRUE(Logged("ScreenCover stayed up for 10 s and was lifted before its change ended."));
  EXPECT_FALSE(change.IsDone());
  Await(change);
}

TEST_F(ScreensTest, TheTaskOverlayBlocksUntilTheLastCallerAndShowsLate) {
  const auto first = Await(TaskOverlayController::ShowAsync(false));
  const auto overlay = first.taskOverlay;
  const auto busy = overlay->Find("busy")->Get<CanvasGroup>();
  // Touches are blocked at once, but the busy sign appears about a second later, so short tasks do
  // not flash it.
  Advance(0.9);
  EXPECT_EQ(busy->alpha, 0);
  Advance(0.2);
  EXPECT_EQ(busy->alpha, 1);
  overlay->UpdateProgress(0.5f);
  EXPECT_FLOAT_EQ(Rect::Of(overlay->Find("fill"))->GetAnchors().max.x, 0.55f);

  const auto second = Await(TaskOverlayController::ShowAsync(true));
  EXPECT_EQ(busy->alpha, 0);
  EXPECT_FALSE(overlay->Find("bar")->IsActiveSelf());
  first.Hide();
  // A second Hide by the same caller counts for nothing; otherwise it would release the hold that
  // belongs to the other caller.
  first.Hide();
  Back();
  EXPECT_TRUE(Pick({540, 960}).isUi);
  second.Hide();
  EXPECT_FALSE(Pick({540, 960}).isUi);

  overlay->Show(false, true);
  EXPECT_EQ(busy->alpha, 1);
}

class LampSetting : public SettingButtonBase {
 public:
  bool Status() const override { return _isOn; }
  void OnClick() override {
    // The state flips before the base class is called, so what the base shows after the click is
    // the new state.
    _isOn = !_isOn;
    SettingButtonBase::OnClick();
  }

 private:
  bool _isOn = false;
};
REGISTER_COMPONENT(LampSetting);

TEST_F(ScreensTest, ASettingButtonShowsItsSetting) {
  const auto icon = Build(R"(
    Canvas:
    /lamp:
      use: content/ui/toggle
      LampSetting: {onIcon: content/ui/icons#tick, offIcon: content/ui/icons#cross})")
                        ->Find("icon")
                        ->Get<Image>();
  EXPECT_EQ(icon->image.Name(), "cross");
  Tap(At(icon));
  EXPECT_EQ(icon->image.Name(), "tick");
}

}  // namespace
}  // namespace pondero
