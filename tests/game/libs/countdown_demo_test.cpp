/*
 * Runs the countdown demo scenes as a player would, by clicking their buttons or starting their
 * runner, and judges them by labels, log lines and stored keys.
 */
#include "engine/scene/scene.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/libs/countdown/demo/check_runner.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using CountdownDemoTest = EngineTest;

TEST_F(CountdownDemoTest, TheExampleShowsFiveCountdowns) {
  const Ref<Object> scene = LoadScene("content/demos/countdown_example.yaml");
  Step();
  scene->Find("StartTest")->Get<Button>()->onClick();
  // The half second keeps the check clear of the moment when a label changes.
  Advance(20.5);
  std::vector<std::string> texts;
  for (const auto& label : scene->Find("texts")->GetAllInChildren<Label>())
    texts.push_back(label->Text());
  EXPECT_THAT(texts, testing::ElementsAre("00:40", "01:12", "02:00", "02:16", "02:00"));
  EXPECT_TRUE(Logged("The countdown already exists with ID: example5"));
  // By now 60.5 seconds have passed since the click, and the end must have been told once, not
  // again on later frames.
  Advance(40);
  EXPECT_EQ(LogCount("example1 ended!"), 1);
}

TEST_F(CountdownDemoTest, TheReportPassesOnceTheManagerIsUp) {
  const auto runner =
      LoadScene("content/demos/countdown_report.yaml")->Get<TarvoCountdownTestRunner>();
  // Run before the first frame, the report stops at one failed check. After a Step the manager is
  // up, and the full run is awaited.
  runner->RunAllTests();
  EXPECT_TRUE(Logged("Total: 0/1 passed"));
  Step();
  Await(runner->RunAllTests());
  EXPECT_TRUE(Logged("Total: 21/21 passed"));
}

TEST_F(CountdownDemoTest, TheLastManualCheckCleansUpAfterTheOthers) {
  const Ref<Object> scene = LoadScene("content/demos/countdown_checks.yaml");
  Step();
  // The buttons are clicked in the order of the scene, so the cleaning check comes last. What
  // stays is the list of categories, with no countdown data.
  for (const auto& button : scene->GetAllInChildren<Button>()) button->onClick();
  EXPECT_THAT(Settings::Keys(), testing::ElementsAre("com.tarvo.countdown.test.meta"));
}

}  // namespace
}  // namespace pondero
