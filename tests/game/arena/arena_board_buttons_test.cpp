/*
 * Closes a claimed board once for each way a return can end, and counts the home hold through a
 * Disposable that lowers the counter when it goes. Each case claims a fresh page and exit, starts
 * the close, finds the hold at 1, runs its ending, and then expects the close done and the counter
 * at 0.
 */
#include <gtest/gtest.h>

#include "game/arena/ui/board_buttons.h"

namespace pondero {
namespace {

struct ReturnEnd {
  const char* name;
  // The flag comes by reference because the buttons read the same variable through their last
  // callback, so an ending can change their answer after they are built.
  std::function<void(FlowStopPage&, const ZibboArenaBoardExit&, bool& boardShown)> end;
};

// Closing the board with step rewards to follow goes home through the stop's page and holds the
// home meanwhile; the hold ends with the return, whichever way the return ends.
TEST(ArenaBoardButtonsTest, TheHomeHoldOfAReturnThroughThePageEndsWithIt) {
  const ReturnEnd ends[] = {
      {"the popups that follow close",
       [](FlowStopPage& page, const ZibboArenaBoardExit& exit, bool&) {
         page.CompleteReturnForClosing();
         exit.MarkClosingPopupsClosed();
       }},
      {"the stop leaves the page",
       [](FlowStopPage& page, const ZibboArenaBoardExit&, bool&) { page.MarkLeft(); }},
      {"the board is shown again",
       [](FlowStopPage& page, const ZibboArenaBoardExit&, bool& boardShown) {
         // Set before the return completes, so that code run by the completion already finds the
         // board shown.
         boardShown = true;
         page.CompleteReturnForClosing();
       }},
  };
  for (const ReturnEnd& it : ends) {
    SCOPED_TRACE(it.name);
    int held = 0;
    bool boardShown = false;
    ZibboArenaBoardButtons buttons([] { return CompletedTask(); }, [] { return CompletedTask(); },
                                   [&held] {
                                     ++held;
                                     return Disposable([&held] { --held; });
                                   },
                                   [&boardShown] { return boardShown; });
    const auto page = std::make_shared<FlowStopPage>("arena", FlowStopPageMainAction::Continue);
    const auto exit = std::make_shared<ZibboArenaBoardExit>([] { return true; });
    buttons.Claim(page, exit);

    // Not awaited, because the close must still be pending while the hold is counted; the ending
    // below lets it finish, with no step of the engine in between.
    const Task<> closing = buttons.CloseAsync();
    EXPECT_EQ(held, 1);
    it.end(*page, *exit, boardShown);
    EXPECT_TRUE(closing.IsDone());
    EXPECT_EQ(held, 0);
  }
}

}  // namespace
}  // namespace pondero
