/*
 * Checks that the popup's no button, close button and backdrop dismiss it without asking the
 * application to quit, and that the yes button does ask. Real taps at screen positions are used,
 * so the layout is tested too.
 */
#include "game/screens/popups/quit_confirmation_popup.h"

#include "engine/scene/application.h"
#include "game/core/ui/ui_manager.h"
#include "tests/support/gestures.h"

namespace pondero {
namespace {

using QuitConfirmationPopupTest = GestureTest;

TEST_F(QuitConfirmationPopupTest, OnlyYesQuits) {
  PonderoUIHost::Register({ScreenEntry::Of<QuitConfirmationPopup>(
      UIControllerId::QuitConfirmationPopup, "quit_confirmation")});
  Build("use: content/ui/manager");
  const auto popup = Await(UIManager::GetUIAsync<QuitConfirmationPopup>());
  Await(popup->SetActivationStateAsync(true));

  const Vec2 backdrop{20, 20};
  for (const Vec2 point : {At(popup->noButton), At(popup->closeButton), backdrop}) {
    Tap(point);
    Advance(0.5);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(Application::IsQuitRequested());
    // Reopened after each dismissal, which also leaves it open for the yes button below.
    Await(popup->SetActivationStateAsync(true));
  }
  Tap(At(popup->yesButton));
  EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace pondero
