/*
 * Checks the help a newcomer gets on a PC: the need read from a level's tools, the mouse tutorial
 * that opens for it and holds the pause, and the tips that lead on to a motion. What has been
 * marked as seen carries over from one Play to the next within a test, so the order of the calls
 * decides whether help appears again.
 */
#include "engine/ui/mirrored.h"
#include "game/core/localization/localization.h"
#include "game/core/pause/game_pause.h"
#include "game/desktop/help/pc_mouse_tutorial.h"
#include "game/level/tools/multi_touch.h"
#include "tests/game/desktop/controls_test.h"

namespace pondero {
namespace {

using namespace PcFirstUse;
using PcLevelNeeds::Need;

constexpr auto kShakeLevel = "/detector: {ShakeDetector: }";
constexpr auto kPinchLevel = "/balloon: {Pincher: }";

class KeyboardScript final : public Component {
 public:
  // Registered as a field, so that a level's text can fill it with objects by name, as {keys: [a]}
  // does below.
  List<Ref<ToucherMultiTouch>> keys;
  FIELDS(Component, keys)
};
REGISTER_COMPONENT(KeyboardScript);

class GuidanceTest : public ControlsTest {
 protected:
  // Plays without setting any marks, so the answer depends on what the test has marked or shown
  // before. The wait gives the tutorial time to open by itself.
  bool OpensTutorial(std::string_view level) {
    Play(level, true);
    Advance(1.2);
    return PcMouseTutorial::IsOpen();
  }
  std::string Tip() const {
    return Shows("PcTooltip") ? The("PcTooltip")->GetInChildren<Label>()->Text() : "";
  }
};

TEST_F(GuidanceTest, ALevelsNeedIsReadFromItsTools) {
  // The inactive shake detector still counts and goes before the pincher, and a pincher goes
  // before a multi-drag. The last two rows differ in the script's keys alone: an empty list asks
  // for nothing, while one that names the toucher gives Together.
  const std::pair<const char*, Need> cases[] = {
      {"/a: {Pincher: }\n/b: {active: false, ShakeDetector: }", Need::Shake},
      {"/a: {DraggerMultiDrag: }\n/b: {Pincher: }", Need::Pinch},
      {"/a: {DraggerMultiDrag: }", Need::Together},
      {"/a: {ToucherMultiTouch: }\n/b: {KeyboardScript: }", Need::None},
      {"/a: {ToucherMultiTouch: }\n/b: {KeyboardScript: {keys: [a]}}", Need::Together},
  };
  for (const auto& [level, need] : cases) EXPECT_EQ(PcLevelNeeds::Of(Build(level)), need) << level;
}

TEST_F(GuidanceTest, TheTutorialOpensInTheFirstLevelAndTheFirstThatNeedsIt) {
  ASSERT_TRUE(OpensTutorial(""));
  EXPECT_TRUE(GamePause::IsHeld());
  Click("PcMouseTutorial/Button");
  EXPECT_TRUE(Shows("ShapeB"));
  Click("PcMouseTutorial/Button");
  EXPECT_TRUE(Shows("Motions"));
  Click("PcMouseTutorial/Button");
  Advance(0.5);
  EXPECT_FALSE(GamePause::IsHeld());
  EXPECT_EQ(Tip(), "Shake or turn the phone");
  Advance(6);
  EXPECT_EQ(Tip(), "");

  // The introduction is used up, so a level without needs opens nothing. The first pinch level
  // opens the tutorial once more, and leaving it by Escape counts as having seen it.
  EXPECT_FALSE(OpensTutorial(""));
  ASSERT_TRUE(OpensTutorial(kPinchLevel));
  Strike(Key::Escape);
  EXPECT_FALSE(OpensTutorial(kPinchLevel));
}

TEST_F(GuidanceTest, ATutorialThatIsInterruptedComesBackUnread) {
  ASSERT_TRUE(OpensTutorial(""));
  screen->Find("popup")->Show();
  Step(2);
  // Giving way to the popup must release the pause and leave MouseIntro unmarked, or the tutorial
  // could not return afterwards.
  EXPECT_FALSE(PcMouseTutorial::IsOpen() || GamePause::IsHeld() || Done(MouseIntro));
  screen->Find("popup")->Hide();
  Step(2);
  EXPECT_TRUE(PcMouseTutorial::IsOpen());
}

TEST_F(GuidanceTest, TheTutorialsPageDotsRunInReadingOrder) {
  Play("");
  for (const bool rightToLeft : {false, true}) {
    ReadingDirection::Set(rightToLeft);
    PcMouseTutorial::Open(scene, {});
    Step(1);
    std::vector<float> dots;
    for (const Ref<Object>& part : The("PcMouseTutorial/Card")->Children())
      if (part->Name() == "Dot") dots.push_back(part->Position().x);
    ASSERT_EQ(dots.size(), 3u);
    // Left to right, x grows from dot to dot and the chain is false; right to left, it falls and
    // the chain is true.
    EXPECT_EQ(dots[0] > dots[1] && dots[1] > dots[2], rightToLeft)
        << "the first page's dot comes first";
    PcMouseTutorial::PutAway();
    Step(1);
  }
  ReadingDirection::Set(false);
}

TEST_F(GuidanceTest, TheGuideLeadsByItsTipsToTheMotionThatIsNeeded) {
  Mark(MouseIntro);
  ASSERT_FALSE(OpensTutorial(kShakeLevel));
  // The turn marks Phone as done, but this level needs a shake, so the first tip has to be there
  // still.
  Pick("pc_turn_left");
  Click("PcMotionButton");
  Advance(1);
  EXPECT_TRUE(Done(Phone));
  ASSERT_EQ(Tip(), "Shake or turn the phone") << "another motion does not end the guide";

  // A click on the bubble does what its tip says: the first leads to the tip for the shake, the
  // second starts the shake.
  Click("Bubble");
  Advance(0.8);
  ASSERT_EQ(Tip(), "Shake the phone");
  Click("Bubble");
  Advance(0.2);
  EXPECT_TRUE(PcMotionSimulator::IsShaking());
  Advance(1);
  EXPECT_EQ(Tip(), "");

  OpensTutorial(kShakeLevel);
  EXPECT_FALSE(Shows("PcMotionButtonHalo"));
}

TEST_F(GuidanceTest, HoverTipsStayOnTheScreenInEveryLanguage) {
  std::set<std::string> tips;
  for (const Locale& locale : Localization::AvailableLocales()) {
    Localization::SelectLocale(locale);
    Play("");
    OpenFan();
    for (const Ref<Object>& control : menu->GetInChildren<MotionFan>()->Controls()) {
      Send(input::PointerMove{At(control)});
      Advance(0.3);
      EXPECT_EQ(Tip(), "");
      Advance(0.4);
      // The set is shared by all controls and languages, so a text left untranslated, or used for
      // two controls, fails at its second insertion.
      EXPECT_TRUE(tips.insert(Tip()).second) << Tip();
      const Box bubble = PcControlsUi::BoxOf(The("Bubble"));
      EXPECT_EQ(bubble.Intersection(Box::Around({}, Screen::kSize)), bubble);
      EXPECT_TRUE(bubble.Intersection(PcControlsUi::BoxOf(control)).IsEmpty());
    }
  }
}

TEST_F(GuidanceTest, BadAssetsAreSkippedOrTriedAgain) {
  EXPECT_FALSE(PcControlsUi::Load("content/nowhere"));
  EXPECT_TRUE(Logged("could not be loaded"));
  EXPECT_TRUE(PcControlsUi::Load());

  // Fields are split at tabs. A row with two fields is dropped, a hash mark makes a row a note,
  // the later row for a key wins without its carriage return, and a fourth field is ignored.
  PcControlsUi::ReadTexts("short\ten\n#note\ten\tx\nkey\ten\told\nkey\ten\tnew\r\nwide\ten\ta\tb");
  EXPECT_FALSE(PcControlsUi::TextFor("short", "en") || PcControlsUi::TextFor("#note", "en"));
  EXPECT_EQ(PcControlsUi::TextFor("key", "en"), "new");
  EXPECT_EQ(PcControlsUi::TextFor("wide", "en"), "a");
}

}  // namespace
}  // namespace pondero
