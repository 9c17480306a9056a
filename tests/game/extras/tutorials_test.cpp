/*
 * Runs a two-step tutorial over two real buttons, from the moment an owner names it as due until
 * it is completed or stopped. The runner asks its registered owners, shows the overlay, pauses the
 * game, blocks the back button and lets only the current step's control answer. Teacher plays the
 * owner and notes each call, while analytics are recorded. Most checks are about giving everything
 * back however the run ends. The last test covers only the stored list of completed ids.
 */
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "game/core/pause/game_pause.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/tutorials/tutorial_configs.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "game/extras/tutorials/tutorial_progress.h"
#include "game/extras/tutorials/tutorial_runner.h"
#include "game/level/level_manager.h"
#include "tests/game/config/recorded_analytics.h"
#include "tests/game/config/remote_values.h"
#include "tests/support/gestures.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Teacher : Owner, ITutorialOwner {
  List<std::string> TutorialIds() const override { return {due}; }
  std::string DueTutorialId(TutorialMoment, const ITutorialStatus&) override {
    Note("due");
    return due;
  }
  bool OnStepStarted(const std::string&, int stepIndex, const std::string&) override {
    Note("step");
    // True for the second step means that a tap alone doesn't end it: it stays open until
    // CompleteCurrentStep is called.
    return stepIndex == 1;
  }
  void OnCompleting(const std::string&) override { Note("completing"); }
  void OnEnded(const std::string&, bool completed) override {
    Note(completed ? "done" : "stopped");
  }

  void Note(std::string call) {
    // The throw comes before the call is noted, so a failing hook leaves no entry in calls.
    if (call == failsIn) throw InvalidOperationError("out of order");
    calls.push_back(std::move(call));
  }

  std::string due = "booster_hint", failsIn;
  std::vector<std::string> calls;
};

class Nag final : public PopupBase {};

class TutorialsTest : public GestureTest {
 protected:
  TutorialsTest() {
    PonderoUIHost::Register(
        {ScreenEntry::Of<TutorialOverlay>(UIControllerId::TutorialOverlay, "tutorial_overlay")});
    // The name lets a test find the manager later and destroy it to play a scene unload.
    Template::Load("content/ui/manager").Instantiate(scene)->SetName("manager");
    SetRemote("tutorial_config_json", "");
    TutorialRunner::Register(teacher);
    Step();
  }

  Task<> Start() {
    const Task<> run = TutorialRunner::RunAsync(TutorialMoment::LevelStart, [] { return true; });
    // Two frames bring the runner to its first step, with the game paused and the control ready to
    // be tapped.
    Step(2);
    return run;
  }
  Ref<PopupBase> OpenPopup() {
    const Ref<Object> object = Object::Create("nag", scene);
    object->Add<Canvas>();
    const Ref<PopupBase> popup = object->Add<Nag>();
    popup->SetActivationStateAsync(true, true);
    return popup;
  }
  // Lists what a run takes from the player. Each part must be given back after completion, a stop
  // or a fault.
  void ExpectIdle() {
    EXPECT_FALSE(TutorialRunner::IsRunning());
    EXPECT_FALSE(UIManager::IsBackButtonBlocked());
    EXPECT_FALSE(GamePause::IsHeld());
    EXPECT_FALSE(FindObject("dim"));
  }

  const Ref<Object> scene = Build(R"(
    /hud:
      Canvas: {order: 10}
      /first: {Rect: {size: 200, at: [-420, -800]}, Button: , TutorialTarget: booster_bar_hint}
      /second: {Rect: {size: 200, at: [0, 300]}, Button: , TutorialTarget: hint_panel_next_row}
  )");
  // These must stay below scene, since members are initialised in the order of declaration and
  // both are looked up in it.
  const Ref<Object> first = scene->Find("first"), second = scene->Find("second");
  RecordedAnalytics& analytics = RecordedAnalytics::Start();
  Teacher teacher;
};

TEST_F(TutorialsTest, OnlyTheStepsControlAnswersAndTheCompletionIsSaved) {
  int secondClicks = 0;
  teacher.On(second->Get<Button>()->onClick, [&] { ++secondClicks; });
  const Task<> run = Start();
  EXPECT_TRUE(GamePause::IsHeld() && UIManager::IsBackButtonBlocked());
  // A start during a run ends at once and doesn't even ask the owner, which is why calls holds a
  // single "due" below.
  EXPECT_TRUE(Start().IsDone());
  Tap(At(second));
  EXPECT_EQ(secondClicks, 0);

  Tap(At(first));
  Step();
  // The same tap that was swallowed during the first step now reaches the button, as its own step
  // has begun.
  Tap(At(second));
  // Time alone must not complete the second step after its tap.
  Advance(2.5);
  EXPECT_EQ(secondClicks, 1);
  EXPECT_FALSE(run.IsDone());
  TutorialRunner::CompleteCurrentStep();
  Await(run, 0.1);
  ExpectIdle();
  EXPECT_THAT(teacher.calls, ElementsAre("due", "step", "step", "completing", "done"));
  EXPECT_THAT(analytics.events.back(), HasSubstr("c_tutorial_completed"));
  EXPECT_TRUE(Start().IsDone());
  // Progress read after a restart can only come from storage, so this proves the completion was
  // saved.
  Restart();
  EXPECT_TRUE(TutorialProgress().IsCompleted("booster_hint"));
}

TEST_F(TutorialsTest, NothingCanLockThePlayerIn) {
  Ref<PopupBase> popup;
  // Each mishap is paired with text that the last analytics event must contain. In the third, the
  // second control is tapped but nobody completes the step, which ends like a missing target. The
  // unload stays last because it destroys the manager that the other rounds need.
  const std::pair<const char*, std::function<void()>> mishaps[] = {
      {R"("01","reason":"target_missing")", [&] { first->Hide(); }},
      {R"("02","reason":"target_missing")", [&] { second->Hide(), Tap(At(first)); }},
      {R"("02","reason":"target_missing")", [&] { Tap(At(first)), Step(), Tap(At(second)); }},
      {"popup_opened", [&] { popup = OpenPopup(); }},
      {"level_finished", [] { LevelManager::OnLevelFinished(1, LevelFinishStatus::Success); }},
      {"scene_unloaded", [&] { Destroy(scene->Find("manager")); }}};
  for (const auto& [reason, mishap] : mishaps) {
    SCOPED_TRACE(reason);
    // The tutorial can start again each round because a stopped run is not marked as completed.
    const Task<> run = Start();
    mishap();
    Await(run, 3.2);
    // An open popup would make the next round's start wait.
    if (popup) popup->SetActivationStateAsync(false, true);
    ExpectIdle();
    EXPECT_EQ(teacher.calls.back(), "stopped");
    EXPECT_THAT(analytics.events.back(), HasSubstr(reason));
    // The scene gives this button no canvas. The one the tutorial put on it may stay but has to be
    // switched off.
    EXPECT_FALSE(first->Get<Canvas>()->IsEnabled());
    first->Show();
    second->Show();
  }
  EXPECT_FALSE(Settings::Has(TutorialProgress::PrefsKey));
}

TEST_F(TutorialsTest, FaultsAreLoggedAndLeaveTheRunnerIdle) {
  Teacher later;
  later.due = "unwritten";
  // When the first owner throws on being asked, the runner goes on to this one, whose id the
  // catalog doesn't know. That is how the first fault gets its log line.
  TutorialRunner::Register(later);
  const std::pair<const char*, const char*> faults[] = {
      {"due", "Tutorial unwritten cannot run: the catalog has no definition for it."},
      {"step", "Tutorial booster_hint failed: out of order"},
      {"completing", "Tutorial booster_hint completion failed: out of order"}};
  for (const auto& [hook, line] : faults) {
    teacher.failsIn = hook;
    Start();
    // The same taps are made in every round, and they must do no harm when the fault has already
    // ended the run.
    Tap(At(first));
    Step();
    TutorialRunner::CompleteCurrentStep();
    Step();
    EXPECT_TRUE(Logged(line)) << line;
    ExpectIdle();
  }
  EXPECT_THAT(analytics.events, testing::Not(testing::Contains(HasSubstr("c_tutorial_completed"))));
}

TEST_F(TutorialsTest, ItWaitsForAPopupToCloseAndObeysTheRemoteRecord) {
  // Spaces around an id and a null in the list are tolerated, so the second record still switches
  // the tutorial off.
  for (const char* off :
       {R"({"enabled": false})", R"({"disabled_ids": [" booster_hint ", null]})"}) {
    SetRemote("tutorial_config_json", off);
    EXPECT_TRUE(Start().IsDone()) << off;
  }
  // A null for enabled counts as on, and ids are compared with case, so this record disables
  // nothing.
  SetRemote("tutorial_config_json", R"({"enabled": null, "disabled_ids": ["Booster_Hint"]})");
  const Ref<PopupBase> popup = OpenPopup();
  Start();
  // The start isn't dropped however long the popup stays: it is still waiting after five seconds.
  Advance(5);
  EXPECT_FALSE(TutorialRunner::IsRunning());
  popup->SetActivationStateAsync(false, true);
  Step();
  EXPECT_TRUE(TutorialRunner::IsRunning());
}

TEST_F(TutorialsTest, HandAndBubbleKeepClearOfTheControlAndTheEdges) {
  Start();
  const auto overlay = Await(UIManager::GetUIAsync<TutorialOverlay>());
  const auto boxOf = [&](const Ref<Object>& object) { return Rect::Of(object)->BoxIn(overlay); };
  EXPECT_EQ(overlay->hand->LocalAngle(), 180 - 12);  // from above, leaning as on the booster bar
  // The bubble keeps 32 units above the hand, and the check allows 0.1 for rounding.
  EXPECT_GE(boxOf(overlay->bubble).min.y, boxOf(overlay->hand).max.y + 31.9f);
  // The control lies near the left edge at -540, so the bubble is pushed against the margin of 24
  // and begins at -516.
  EXPECT_NEAR(boxOf(overlay->bubble).min.x, -540 + 24, 0.1);

  Tap(At(first));
  Step(2);
  EXPECT_EQ(overlay->hand->LocalAngle(), 25);
  // The second control sits higher up, so the hand now comes from below and the bubble goes under
  // it.
  EXPECT_LE(boxOf(overlay->bubble).max.y, boxOf(overlay->hand).min.y - 31.9f);
}

TEST_F(TutorialsTest, ProgressReadsLenientlyAndStoresOnlyWhatReadsBack) {
  Settings::SetString(TutorialProgress::PrefsKey, " skip ,,hint,skip");
  TutorialProgress progress;
  // Ids are stored in one text separated by commas and trimmed on reading. One with a comma or an
  // outer space would come back changed, so it is refused.
  progress.MarkCompleted("a,b", false);
  progress.MarkCompleted(" c", false);
  progress.ApplyCloudRestore({"x", "", "y,z"});
  // Empty and repeated entries are gone, the ids are sorted, and x is the only one of the restored
  // ids that was fit to store.
  EXPECT_EQ(Settings::GetString(TutorialProgress::PrefsKey), "hint,skip,x");
}

}  // namespace
}  // namespace pondero
