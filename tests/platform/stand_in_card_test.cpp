#include "platform/local/stand_in_card.h"

#include "engine/ui/button.h"
#include "tests/support/gestures.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr Vec2 kMiddle{540, 960};

// A card over a button of the game's.
class StandInCardTest : public GestureTest {
 protected:
  StandInCardTest() {
    Build("{Canvas: , /beneath: {Button: }}")->GetInChildren<Button>()->onClick.Subscribe([this] {
      ++_clicks;
    });
  }

  int _clicks = 0;
};

// One aims at the card's button as its time runs out: the press must not land on the game.
TEST_F(StandInCardTest, ACardThatClosesByItselfKeepsTheLatePressesFromWhatLayBeneath) {
  const Ref<StandInCard> card = StandInCard::Open({.title = "Ad", .seconds = 1});
  std::vector<int> results;
  card->onClosed.Subscribe([&](int result) { results.push_back(result); });
  StepUntil([&] { return !card; });
  EXPECT_EQ(results, std::vector{StandInCard::kTimeUp});

  Tap(kMiddle);
  Send(input::PointerDown{kMiddle});
  Advance(1);
  Send(input::PointerUp{kMiddle});
  EXPECT_EQ(_clicks, 0);
  Step();
  Tap(kMiddle);
  EXPECT_EQ(_clicks, 1);
}

// A hurried double click on the card, on its backdrop or on a choice such as Buy: the second
// click is the card's too and must not land on the game that the first uncovered; a click once
// a double click's time is over is the game's.
TEST_F(StandInCardTest, ACardClosedByAClickLeavesTheNextToTheGame) {
  struct Case {
    const char* what;
    StandInCard::Content content;
    bool onChoice;
  };
  const Case cases[] = {
      {"backdrop", {.title = "Ad", .closesOnAnyClick = true}, false},
      {"choice", {.title = "Store", .choices = {{"buy", "Buy"}}}, true},
  };
  for (const auto& [what, content, onChoice] : cases) {
    SCOPED_TRACE(what);
    _clicks = 0;
    const Ref<StandInCard> card = StandInCard::Open(content);
    Advance(0.5);
    const Vec2 point = onChoice ? At(card->choices->Find("buy")->Position()) : kMiddle;
    std::vector<int> results;
    card->onClosed.Subscribe([&](int result) { results.push_back(result); });
    Tap(point);
    Tap(point);
    Advance(0.15);
    Tap(point);
    EXPECT_FALSE(card);
    EXPECT_EQ(results, std::vector{onChoice ? 0 : StandInCard::kDismissed});
    EXPECT_EQ(_clicks, 0);
    Advance(0.4);
    Tap(point);
    EXPECT_EQ(_clicks, 1);
  }
}

// A name to type: Continue waits for one, and blanks are none.
TEST_F(StandInCardTest, AChoiceThatNeedsTheFieldWaitsUntilSomethingIsTyped) {
  const Ref<StandInCard> card =
      StandInCard::Open({.title = "Account",
                         .choices = {{"continue", "Continue", "green", true}, {"cancel", "Cancel"}},
                         .field = "Type a name"});
  std::vector<int> results;
  card->onClosed.Subscribe([&](int result) { results.push_back(result); });
  Advance(0.5);
  const Ref<Object> next = card->choices->Find("continue");
  const auto press = [&] { Tap(At(next->Position())); };

  EXPECT_FALSE(next->Get<Button>()->interactable);
  EXPECT_TRUE(card->choices->Find("cancel")->Get<Button>()->interactable);
  press();
  Send(input::Text{"  "});
  press();
  EXPECT_TRUE(card);
  EXPECT_TRUE(results.empty());

  Send(input::Text{"Mina"});
  EXPECT_TRUE(next->Get<Button>()->interactable);
  press();
  EXPECT_EQ(results, std::vector{0});
}

}  // namespace
}  // namespace platform
