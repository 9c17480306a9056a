#include "levels/kit/tap_pulse.h"

#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

// Three things to tap, the middle one the answer; the test sets how.
struct TapStage : Stage {
  TapTheTagged how;
  void Setup() override {
    ListenTapTheTagged(*this, GetObject()->GetAllInChildren<Toucher>(), how);
  }
};
REGISTER_COMPONENT(TapStage);

class TapPulseTest : public ToolTest {
 protected:
  // A fresh stage, in place of the last one.
  void Start(TapTheTagged how) {
    if (scene) DestroyNow(scene);
    Load(
        "{TapStage: , /a: {at: [-2, 0], Toucher: }, /b: {at: [0, 0], tag: CustomTag1, Toucher: },"
        " /c: {at: [2, 0], scale: 2, Toucher: }}");
    stage = scene->Get<TapStage>();
    reports.clear();
    LevelStageBase::OnReported.Subscribe(*stage, [this](int, std::optional<int> mistake) {
      reports.push_back(mistake.value_or(-1));
    });
    stage->how = std::move(how);
    stage->Activate();
  }

  Ref<TapStage> stage;
  std::vector<int> reports;  // -1 for a success
};

// The pop swells to 1.2 of the size the thing has, dips to 0.9 and settles back, and only then
// does the stage hear of it.
TEST_F(TapPulseTest, ThePopSwellsDipsAndSettlesBeforeTheReport) {
  Start({});
  Tap("c");
  Advance(0.2);
  EXPECT_NEAR(The("c")->Scale().x, 2.4f, 0.02f);
  Advance(0.15);
  EXPECT_NEAR(The("c")->Scale().x, 1.8f, 0.02f);
  EXPECT_TRUE(reports.empty());
  Advance(0.2);
  EXPECT_NEAR(The("c")->Scale().x, 2, 0.001f);
  EXPECT_THAT(reports, ElementsAre(0));
}

// The tagged one wins, anything else is mistake 0, and the answer tapped before it is ready is
// wrong too. A tapped thing is spent.
TEST_F(TapPulseTest, OnlyTheTaggedOneOnceReadyWins) {
  const struct {
    const char* tapped;
    bool ready;
    int report;
  } cases[] = {{"b", true, -1}, {"a", true, 0}, {"b", false, 0}};
  for (const auto& tap : cases) {
    SCOPED_TRACE(fmt::format("{} ready {}", tap.tapped, tap.ready));
    Start({.ready = [&] { return tap.ready; }});
    Tap(tap.tapped);
    EXPECT_FALSE(The<Toucher>(tap.tapped)->IsActive());
    Advance(0.6);
    EXPECT_THAT(reports, ElementsAre(tap.report));
  }
}

// Unblocked, a second tap in the first one's pop pops too, and the first report stands alone.
TEST_F(TapPulseTest, ASecondTapInThePopPopsTooAndReportsNothing) {
  int barks = 0;
  Start({.onTap = [&](const Ref<Toucher>&) { ++barks; }});
  Tap("b");
  Advance(0.1);
  Tap("a");
  Advance(0.6);
  EXPECT_EQ(barks, 2);
  EXPECT_THAT(reports, ElementsAre(-1));
  EXPECT_FALSE(Logged("Cannot call Mistake"));
}

}  // namespace
}  // namespace pondero
