#include "engine/ui/layout/layout.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {
namespace {

using QuestPopupLayoutTest = ScreenTest;

// The rules of a run end on the prize, whose amount hangs below its bulb, and then the button.
TEST_F(QuestPopupLayoutTest, ThePrizeAmountIsClearOfTheButtonBelowIt) {
  Start();
  const auto root = Build("{Canvas: , /popup: {use: content/quest/info}}");
  if (const auto ui = root->GetInChildren<UIBase>(Inactive::Include)) ui->Show();
  RebuildLayout(root);
  const Box amount = Rect::Of(root->Find("popup/panel/pool/amount"))->WorldBox();
  const Box button = Rect::Of(root->Find("popup/panel/continue"))->WorldBox();
  EXPECT_GT(amount.min.y, button.max.y);
}

}  // namespace
}  // namespace pondero
