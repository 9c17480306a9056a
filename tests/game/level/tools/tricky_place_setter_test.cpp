/*
 * Checks that world objects are laid over the words a question label marks as tricky, taking over
 * text, place and size, and that they can be tapped, hidden and restored. The setter is found
 * through Current once the scene is loaded, and places its objects when Initialize is given the
 * label.
 */
#include "game/level/tools/tricky_place_setter.h"

#include "engine/render/rounded_clip.h"
#include "engine/ui/label.h"
#include "game/level/tools/toucher.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

TEST_F(ToolTest, ObjectsAreLaidOverTheMarkedWordsOfTheQuestion) {
  Load(R"(
TrickyPlaceSetter: [first, {worldText: second, index: 1}, {worldText: third, index: 2}]
/first: {active: false, WorldText: , Toucher: }
/second: {active: false, WorldText: }
/third: {active: false, WorldText: }
/hud:
  Canvas: {order: 5}
  /question:
    Rect: {at: [0, 576], size: [1000, 200]}
    Label: '<b>The</b> <style="tricky">sun</style> and the <style="tricky">moon</style>')");
  const auto setter = TrickyPlaceSetter::Current();
  const auto first = The<WorldText>("first"), second = The<WorldText>("second");
  setter->Initialize(The<Label>("question"));
  int placed = 0;
  // Subscribed after the placing, the listener is still called, once.
  scene->On(setter->OnPlaced, [&] { ++placed; });
  EXPECT_EQ(placed, 1);

  EXPECT_EQ(first->text + second->text, "sunmoon");
  // The label's 576 canvas units come out as 3 in the world, or 192 to one.
  EXPECT_NEAR(first->Position().y, 3, 0.05);
  EXPECT_LT(first->Position().x, 0);
  EXPECT_GT(second->Position().x, 0);
  EXPECT_NEAR(first->Bounds().Width() * 1.5f, first->size.x, 0.03) << "as large as the word";
  // One below the canvas's order of 5.
  EXPECT_EQ(first->order, 4);
  EXPECT_TRUE(first->Get<engine::Unclipped>()) << "it lies above the stage's card, uncut by it";
  Watch(The<Toucher>("first")->onClick, "click");
  Tap("first");
  EXPECT_THAT(Heard(), ElementsAre("click"));

  // Hidden before the others, the second is not brought back by the restore. The third was never
  // shown, as the question marks just two words.
  second->Hide();
  setter->HideTrickyElements();
  EXPECT_FALSE(first->IsActiveSelf());
  setter->RestoreTrickyElements();
  EXPECT_TRUE(first->IsActiveSelf());
  EXPECT_FALSE(second->IsActiveSelf() || The("third")->IsActiveSelf());
  scene->Hide();
  EXPECT_FALSE(TrickyPlaceSetter::Current());
}

TEST_F(ToolTest, ACopyOfAWordIsUnderlinedAsInTheQuestion) {
  Load(R"(
TrickyPlaceSetter: [word]
/word: {active: false, WorldText: }
/hud:
  Canvas: {order: 5}
  /question:
    Rect: {at: [0, 576], size: [1000, 200]}
    Label: 'Need <color=navy><u><style="tricky">more</style></u></color>?')");
  TrickyPlaceSetter::Current()->Initialize(The<Label>("question"));
  // The underline around the marked word is copied, but the colour tag is left out of the text.
  EXPECT_EQ(The<WorldText>("word")->text, "<u>more</u>") << "the line shows that it can be tapped";
}

}  // namespace
}  // namespace pondero
