#include "game/level/level_controller.h"

#include <fstream>
#include <functional>
#include <initializer_list>

#include "engine/base/paths.h"
#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/render/rounded_clip.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/animation/character_animator_controller.h"
#include "game/core/helpers/objects.h"
#include "game/core/pause/game_pause.h"
#include "game/core/ui/task_overlay_controller.h"
#include "game/core/ui/ui_host.h"
#include "game/level/clear_spot.h"
#include "game/level/level_manager.h"
#include "game/level/stage/global_light_manager.h"
#include "tests/support/gestures.h"

namespace pondero {
namespace {

struct PlainStage : LevelStageBase {
  void Prepare() override { ++prepared; }
  void Setup() override {}
  int prepared = 0;
};
REGISTER_COMPONENT(PlainStage);

// Three courses of events that each end in a report: a routine that wins after half a second, a
// bell that rings a mistake, and a tween that would report one when it ends.
struct RacingStage : LevelStageBase {
  void Setup() override {
    On(bell, [this] {
      ++rung;
      Mistake(1);
    });
    StartRoutine(Count(ticks));
    StartRoutine(Win());
    Move(Find("ball"), Vec3{1, 0, 0}, 2).OnComplete([this] {
      lost = true;
      Mistake(2);
    });
  }
  Routine Win() {
    Move(Find("flag"), Vec3{0, 1, 0}, 0.7f).OnComplete([this] { raised = true; });
    co_await Delay(0.5f);
    StartRoutine(Count(cheers));
    Complete();
    co_await Delay(0.2f);
    bowed = true;
  }
  Routine Count(std::shared_ptr<int> count) {
    for (;;) {
      co_await Delay(0.1f);
      ++*count;
    }
  }

  Event<> bell;
  std::shared_ptr<int> ticks = std::make_shared<int>(), cheers = std::make_shared<int>();
  int rung = 0;
  bool lost = false, raised = false, bowed = false;
};
REGISTER_COMPONENT(RacingStage);

// A HUD with no animations of its own.
struct BareHud : Actor, IGameplayHud {
  void Initialize(HudSetup given) override { setup = std::move(given); }
  Task<> EnterAsync() override { return {}; }
  Ref<Label> QuestionTmp() override { return GetInChildren<Label>(); }
  List<Ref<Image>> ActivePapers() override { return GetAllInChildren<Image>(); }
  void SetActiveStageDot(int) override {}
  Tween FadeGameplayItems(float) override {
    if (broken) throw InvalidOperationError("the HUD is broken");
    return {};
  }
  Task<> ShowMistakeTextAsync(std::string, float) override { return {}; }
  int ZibboTokenSlotCount() override { return 3; }
  Task<> OnZibboTokenConsumedAsync(int) override { return {}; }
  Task<> RestoreZibboTokensAsync(int) override { return {}; }
  Ref<Object> CinematicDisplay() override { return {}; }
  Task<> ShowCinematicAsync() override { return {}; }
  void SetCinematicPlaying() override {}
  Task<> HideCinematicAsync(bool) override { return {}; }
  void SetLevelEndRoute(bool) override {}
  Task<> SuccessStateAsync(Task<>) override { return {}; }
  Task<> FailStateStartAsync() override { return FadeGameplayItems(0).Finished(); }
  Task<> FailStateEndAsync(Task<>) override { return {}; }

  HudSetup setup;
  bool broken = false;
};
REGISTER_COMPONENT(BareHud);

struct Surroundings : ILevelScreens, ILevelEconomy, ILevelFlow {
  Task<Ref<IGameplayHud>> GetHudAsync() override { co_return FindComponent<BareHud>(); }
  Task<> ShowHomeAsync() override {
    ++homeVisits;
    return {};
  }
  void LoseLife() override { ++livesLost; }
  Task<> ShowFailFlowAsync(LevelLoss, AsyncFn<> onContinue, AsyncFn<> onFail) override {
    return continues ? onContinue() : onFail();
  }

  int homeVisits = 0, livesLost = 0;
  bool continues = false;
};

constexpr int kLevelNo = 12;
constexpr auto kThreeStages =
    "{use: content/level/level, /Stage1: {PlainStage: }, /Stage2: {PlainStage: }, /Stage3: "
    "{PlainStage: }}";

class LevelControllerTest : public GestureTest {
 protected:
  LevelControllerTest() {
    Wire<ILevelScreens>(around);
    Wire<ILevelEconomy>(around);
    Wire<ILevelFlow>(around);
    PonderoUIHost::Register({});
    hud = Build(R"(
/ui: {use: content/ui/manager}
.page: &page {Image: content/level/pad#page}
/hud: {Canvas: , BareHud: , /question: {Label: }, /a: *page, /b: *page, /c: *page, /d: *page}
)")
              ->GetInChildren<BareHud>();
  }

  bool Start(int stageNo, const std::string& scene = kThreeStages) {
    std::ofstream(DataPath("scene.yaml")) << scene;
    return Await(LevelManager::StartLevelAsync(kLevelNo, stageNo, {"test", DataRoot()}, "main_2"));
  }
  static Ref<PlainStage> Stage() {
    return FindComponent<LevelController>()->CurrentStage().As<PlainStage>();
  }
  static LevelSupplier& Progress() { return LevelManager::CurrentLevelSupplier(); }
  bool IsBlocked() {
    Step(2);
    return static_cast<bool>(FindComponent<TaskOverlayController>());
  }
  void MakeMistakes(int count) {
    for (int i = 0; i < count; ++i) Await(Stage()->Mistake({.MistakeNo = 1}));
  }
  // A first stage of four rows of four tiles that fill it, each made by `tile` from its row, its
  // column and where it is.
  static std::string Board(const std::function<std::string(int, int, Vec2)>& tile) {
    std::string scene =
        "use: content/level/level\n/Stage2: {PlainStage: }\n/Stage3: {PlainStage: }\n"
        "/Stage1:\n  PlainStage:\n";
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column)
        scene += tile(row, column, {-2.025f + 1.35f * column, -2.6f + 1.6f * row});
    }
    return scene;
  }
  // Reports the stage solved and waits for the tick: where it shows, while the stage still does.
  Box ShowTick(Task<>& report) {
    report = Stage()->Complete(CompleteData{});
    Advance(0.9);
    return FindComponent<LevelController>()->successIcon->Get<Sprite>()->Bounds();
  }
  // How much of what the stage's `name` draws a mark there hides.
  static float HiddenShare(const Box& mark, const std::string& name) {
    const Box box = Stage()->Find(name)->Get<Renderer>()->Bounds();
    return AreaOf(mark.Intersection(box)) / AreaOf(box);
  }
  // Taps each of `played` in turn, reports the stage solved, and expects the tick to hide next to
  // nothing of each of `clear`.
  void ExpectTickClearOf(std::initializer_list<const char*> played,
                         std::initializer_list<const char*> clear) {
    for (const char* name : played) Tap(At(Stage()->Find(name)));
    Task<> report;
    const Box tick = ShowTick(report);
    for (const char* name : clear)
      EXPECT_LT(HiddenShare(tick, name), 0.05f)
          << name << " under " << tick.Center().x << ", " << tick.Center().y;
    Await(report);
  }

  std::shared_ptr<Surroundings> around = std::make_shared<Surroundings>();
  Ref<BareHud> hud;
};

TEST_F(LevelControllerTest, OnlyTheFirstReportCountsAndItIsStoredWhenTheMarkShows) {
  Start(1);
  const auto first = Stage();
  first->DisableInputs();
  const Task<> report = first->Complete(CompleteData{.Delay = 1});
  first->Mistake(1);
  EXPECT_TRUE(Logged("Stage 1 is Completed: a mistake that comes now is no outcome."));
  Advance(0.9);
  EXPECT_FALSE(Progress().IsStageCompleted(kLevelNo, 1));
  Advance(0.2);
  EXPECT_TRUE(Progress().IsStageCompleted(kLevelNo, 1));

  Await(report);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_TRUE(Stage()->IsPlaying());
  EXPECT_EQ(Progress().GetIncompleteStageNo(kLevelNo), 2);
  EXPECT_FALSE(IsBlocked());
}

// The first report decides: what else of the stage was under way ends quietly, and what the
// reporting routine set going plays on.
TEST_F(LevelControllerTest, TheFirstReportEndsTheOtherCoursesOfEvents) {
  Start(1,
        "{use: content/level/level, /Stage1: {RacingStage: , /ball: , /flag: }, /Stage2: "
        "{PlainStage: }, /Stage3: {PlainStage: }}");
  const auto stage = FindComponent<LevelController>()->CurrentStage().As<RacingStage>();
  Owner watcher;
  std::vector<std::optional<int>> reports;
  watcher.On(LevelStageBase::OnReported,
             [&](int, std::optional<int> mistake) { reports.push_back(mistake); });
  Advance(0.6);
  ASSERT_EQ(reports.size(), 1U);
  const int ticks = *stage->ticks;
  stage->bell();
  Advance(0.3);
  EXPECT_EQ(*stage->ticks, ticks);
  EXPECT_GT(*stage->cheers, 0);
  EXPECT_EQ(stage->rung, 0);
  EXPECT_TRUE(stage->bowed && stage->raised);
  Advance(2);
  EXPECT_FALSE(stage->lost);
  EXPECT_THAT(reports, testing::ElementsAre(std::nullopt));
}

TEST_F(LevelControllerTest, AMistakeRebuildsTheStageUnlessItAsksToGoOn) {
  Start(2);
  const auto played = Stage();
  played->SetPosition({1, 1});
  Await(played->Mistake({.RestartStage = false, .CostsZibboToken = false}));
  EXPECT_EQ(Stage(), played);
  EXPECT_FALSE(LevelManager::TryGetSavedZibboTokenCount());

  MakeMistakes(1);
  Step();
  EXPECT_FALSE(played);
  EXPECT_EQ(Stage()->Position(), Vec3());
  EXPECT_EQ(Stage()->prepared, 1);
  EXPECT_EQ(LevelManager::TryGetSavedZibboTokenCount(), 2);
}

TEST_F(LevelControllerTest, EveryStageIsDrawnClippedToItsCardTheRebuiltOneToo) {
  Start(1);
  const auto expectCard = [] {
    const Ref<RoundedClip> clip = Stage()->Get<RoundedClip>();
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->Holds({0, 2.55f}) && clip->Holds({-2.65f, -0.4f}) &&
                clip->Holds({2.5, -3.2}));
    EXPECT_FALSE(clip->Holds({0, 2.65f}) || clip->Holds({2.68f, 2.58f}) ||
                 clip->Holds({-2.68f, -3.38f}) || clip->Holds({0, -3.45f}));
  };
  expectCard();
  MakeMistakes(1);
  Step();
  expectCard();
}

TEST_F(LevelControllerTest, TheLastTokenLeadsToAContinueOrToALoss) {
  Start(7);
  around->continues = true;
  MakeMistakes(3);
  EXPECT_EQ(Stage()->StageNo(), 3);
  EXPECT_EQ(LevelManager::TryGetSavedZibboTokenCount(), 3);

  around->continues = false;
  MakeMistakes(3);
  EXPECT_FALSE(LevelManager::IsCurrentLevelPlaying());
  EXPECT_EQ(around->livesLost, 1);
  EXPECT_EQ(Progress().GetIncompleteStageNo(kLevelNo), 0);
  EXPECT_FALSE(IsBlocked());
}

TEST_F(LevelControllerTest, ALevelLeftWithNoTokensCostsALifeAndStartsOver) {
  Progress().SaveZibboTokenCount(kLevelNo, 0);
  Start(3);
  EXPECT_EQ(Stage()->StageNo(), 1);
  EXPECT_EQ(around->livesLost, 1);
  EXPECT_EQ(hud->setup.initialZibboTokenCount, 3);
}

TEST_F(LevelControllerTest, AFailingStepNeverLeavesInputBlocked) {
  Start(1);
  hud->broken = true;
  Await(Stage()->Complete(CompleteData{}));
  EXPECT_TRUE(Logged("Complete failed : the HUD is broken"));
  EXPECT_FALSE(IsBlocked());

  Start(1);
  MakeMistakes(3);
  EXPECT_TRUE(Logged("Mistake failed : the HUD is broken"));
  EXPECT_FALSE(IsBlocked());

  struct BrokenAds : ILevelAds {
    Task<bool> ShowInterstitialAsync(std::string) override { throw IoError("the ad is broken"); }
  };
  Wire<ILevelAds, BrokenAds>();
  Start(3);
  Await(Stage()->Complete(CompleteData{}));
  EXPECT_TRUE(Logged("Complete failed : the ad is broken"));
  EXPECT_FALSE(IsBlocked());
}

TEST_F(LevelControllerTest, FeedbackWaitsWhileTheGameIsPaused) {
  Start(1);
  Stage()->Complete(1);
  Time::SetScale(0);
  Advance(5);
  EXPECT_FALSE(Progress().IsStageCompleted(kLevelNo, 1));
  Time::SetScale(1);
  Advance(1.1);
  EXPECT_TRUE(Progress().IsStageCompleted(kLevelNo, 1));
}

// A block over a pausing popup would keep the player from the one thing that can end the pause.
TEST_F(LevelControllerTest, BlocksStandAsideWhileAPopupPausesTheGame) {
  Start(1);
  const Ref<Object> popup = Object::Create("popup");
  GamePause::Hold(popup);
  const Guid block = Stage()->DisableInputs();
  EXPECT_FALSE(IsBlocked());
  GamePause::Release(popup);
  EXPECT_TRUE(IsBlocked());
  Stage()->EnableInputs(block);
  EXPECT_FALSE(IsBlocked());

  // Also when the pause begins after the block.
  Stage()->Complete(1);
  EXPECT_TRUE(IsBlocked());
  GamePause::Hold(popup);
  EXPECT_FALSE(IsBlocked());
  Advance(2);
  EXPECT_FALSE(Progress().IsStageCompleted(kLevelNo, 1));
  GamePause::Release(popup);
  EXPECT_TRUE(IsBlocked());
  Advance(1.1);
  EXPECT_TRUE(Progress().IsStageCompleted(kLevelNo, 1));
}

TEST_F(LevelControllerTest, SkippingTheLastStageWinsTheLevel) {
  Start(3);
  std::optional<LevelFinishStatus> finished;
  hud->On(LevelManager::OnLevelFinished, [&](int, LevelFinishStatus status) { finished = status; });
  Await(LevelManager::SkipStageAsync());
  EXPECT_EQ(finished, LevelFinishStatus::Success);
  EXPECT_TRUE(Progress().IsStageSkipped(kLevelNo, 3));
  EXPECT_FALSE(LevelManager::IsCurrentLevelPlaying());
}

TEST_F(LevelControllerTest, ALoadThatFailsRecoversToHome) {
  const std::pair<std::string, std::string> cases[] = {
      {"/empty:", "failed at initialize (main_2): ILevelController has not been injected!"},
      {"\nNonsense:", "failed at load_scene (main_2): Level scene test failed to load."},
  };
  for (const auto& [scene, report] : cases) {
    EXPECT_TRUE(Start(1, scene));
    EXPECT_TRUE(Logged(report));
    EXPECT_EQ(LevelManager::CurrentLevelNo(), 0);
    EXPECT_FALSE(IsBlocked());
  }
  EXPECT_EQ(around->homeVisits, 2);
}

using StageLightTest = EngineTest;

TEST_F(StageLightTest, OnlyAStageWithoutALightIsGivenOne) {
  const Ref<Object> level = Build(R"(
GlobalLight2DBuiltInManager: {lights: [{Light2D: }, {Light2D: {intensity: 0.25}}]}
/own: {/lamp: {active: false, Light2D: }}
/plain:
/extra:)");
  const auto lights = level->Get<GlobalLight2DBuiltInManager>();
  lights->HandleStageGlobalLight2DInjection(level->Find("own"), 1);
  lights->HandleStageGlobalLight2DInjection(level->Find("plain"), 2);
  EXPECT_EQ(level->Find("own")->ChildCount(), 1);
  EXPECT_EQ(level->Find("plain")->GetInChildren<Light2D>()->intensity, 0.25f);
  EXPECT_THROW(lights->HandleStageGlobalLight2DInjection(level->Find("extra"), 3), OutOfRangeError);
}

TEST_F(LevelControllerTest, TheTickKeepsClearOfWhatTheStageShows) {
  Start(1, R"(
use: content/level/level
.answer: &answer {Sprite: {image: content/level/pad#success, size: 1}}
/Stage1: {PlainStage: , /answer: *answer}
/Stage2: {PlainStage: , /wall: {Sprite: {image: content/level/pad#page, size: [5.4, 6]}}}
/Stage3: {PlainStage: , /answer: *answer}
)");
  const Ref<Object> tick = FindComponent<LevelController>()->successIcon;
  const auto tickBox = [&](std::optional<Vec2> asked) {
    const Task<> report = Stage()->Complete(CompleteData{.IconPosition = asked});
    Advance(0.8);
    const Box box = tick->Get<Sprite>()->Bounds();
    Await(report);
    return box;
  };
  const Box answer = Stage()->GetInChildren<Sprite>()->Bounds();

  const Box moved = tickBox({});
  EXPECT_TRUE(moved.Intersection(answer).IsEmpty()) << moved.Center().x << ", " << moved.Center().y;
  EXPECT_LT(moved.Center().Length(), answer.Width() / 2 + moved.Width() / 2 + 0.2f);
  // A wall behind the whole stage is no reason to move.
  EXPECT_NEAR(tickBox({}).Center().Length(), 0, 1e-3f);
  // A stage that says where is obeyed, whatever it hides.
  EXPECT_NEAR(tickBox(Vec2()).Center().Length(), 0, 1e-3f);
}

// One who fills the stage is scenery, but the face shows how the answer went.
TEST_F(LevelControllerTest, TheTickKeepsOffAFaceEvenOfOneWhoFillsTheStage) {
  Start(1, R"(
use: content/level/level
/Stage1: {PlainStage: , /man: {at: [0, -6.9], scale: 3.5, CharacterAnimatorController: man}}
/Stage2: {PlainStage: }
/Stage3: {PlainStage: }
)");
  const auto man = Stage()->Find("man")->Get<CharacterAnimatorController>();
  const Vec2 face = man->ToWorld(man->BonePlace("face").origin).XY();
  ASSERT_LT(face.Length(), 0.5f);  // where the tick would go if nothing were in the way
  const Task<> report = Stage()->Complete(CompleteData{});
  Advance(0.8);
  const Box tick = FindComponent<LevelController>()->successIcon->Get<Sprite>()->Bounds();
  Await(report);
  EXPECT_FALSE(tick.Contains(face)) << tick.Center().x << ", " << tick.Center().y;
}

// A giant lies with his face just under where the tick would go: it keeps a margin off the face as
// drawn, so as not to graze his cheek.
TEST_F(LevelControllerTest, TheTickKeepsOffTheFaceOfOneWhoLiesDown) {
  Start(1, R"(
use: content/level/level
/Stage1: {PlainStage: , /man: {scale: 4, CharacterAnimatorController: {character: man, state: lie}}}
/Stage2: {PlainStage: }
/Stage3: {PlainStage: }
)");
  const auto man = Stage()->Find("man")->Get<CharacterAnimatorController>();
  Advance(0.1);
  const auto face = [&] { return man->LocalToWorld().Bounds(man->BoneBounds("face")); };
  man->SetPosition(Vec3(Vec2(0, -1.2f) - Vec2(face().Center().x, face().max.y)));
  const Task<> report = Stage()->Complete(CompleteData{});
  Advance(0.8);
  const Box tick = FindComponent<LevelController>()->successIcon->Get<Sprite>()->Bounds();
  const Box margin = Box::Around(face().Center(), face().Size() * 1.4f);
  EXPECT_TRUE(tick.Intersection(margin).IsEmpty()) << tick.Center().x << ", " << tick.Center().y;
  Await(report);
}

// A board of things to touch fills the stage, so the tick must hide one of them: not one that the
// answer was made with, though it was tapped before the last, nor the counter among them, which is
// read.
TEST_F(LevelControllerTest, TheTickKeepsOffWhatThePlayerPlayedWithBeforeTheRestOfABoard) {
  ASSERT_TRUE(Start(1, Board([](int row, int column, Vec2 at) {
                      const bool counter = row == 1 && column == 1;
                      return fmt::format(
                          "  /tile{}{}: {{at: [{}, {}], {}}}\n", row, column, at.x, at.y,
                          counter ? "WorldText: {text: 3/3, fontSize: 1}"
                                  : "Sprite: {image: content/level/pad#success, size: 1.3}, "
                                    "Toucher: ");
                    })));
  ExpectTickClearOf({"tile12", "tile21", "tile00"}, {"tile12", "tile21", "tile00", "tile11"});
}

// A board of things to touch fills the stage, and one that the player taps becomes another thing,
// which shows how the answer went: the tick keeps off that, though the pointer has gone on to
// another, and lies on what the stage changed by itself before it lies on the rest of the board.
TEST_F(LevelControllerTest, TheTickKeepsOffWhatTookThePlaceOfWhatWasPlayedWith) {
  ASSERT_TRUE(Start(1, Board([](int row, int column, Vec2 at) {
                      constexpr auto tile = "Sprite: {image: content/level/pad#success, size: 1.3}";
                      return fmt::format(
                          "  /tile{0}{1}: {{at: [{2}, {3}], {4}, Toucher: }}\n"
                          "  /open{0}{1}: {{at: [{2}, {3}], active: false, {4}}}\n",
                          row, column, at.x, at.y, tile);
                    })));
  Tap(At(Stage()->Find("tile21")));
  ReplaceWith(Stage()->Find("tile21"), Stage()->Find("open21"));
  Tap(At(Stage()->Find("tile00")));
  ReplaceWith(Stage()->Find("tile33"), Stage()->Find("open33"));
  Task<> report;
  const Box tick = ShowTick(report);
  EXPECT_LT(HiddenShare(tick, "open21"), 0.05f) << tick.Center().x << ", " << tick.Center().y;
  EXPECT_GT(HiddenShare(tick, "open33"), 0.5f) << tick.Center().x << ", " << tick.Center().y;
  Await(report);
}

// A press that comes before any stage has begun, on the HUD say, and a swap after it are no
// concern of the marks.
TEST_F(LevelControllerTest, ASwapBeforeAnyStageHasBegunIsLeftAlone) {
  Build(fmt::format("/level: {}", kThreeStages));
  ASSERT_TRUE(FindComponent<LevelController>());
  const Ref<Object> pressed = Object::Create("pressed"), other = Object::Create("other");
  Input::onPressed(pressed);
  ReplaceWith(pressed, other);
  EXPECT_TRUE(other->IsActiveSelf());
}

// A riddle fills the stage above a keypad: the tick must hide a part of one of them, and it is the
// keys, though they typed the answer, not the riddle, which is only scenery.
TEST_F(LevelControllerTest, TheTickLiesOnTheKeysOfAKeypadBeforeTheScenery) {
  ASSERT_TRUE(Start(1, R"(
use: content/level/level
.row: &row {Sprite: {image: content/level/pad#page, size: [5.2, 0.9]}}
/Stage1:
  PlainStage:
  /keypad: {use: content/level/number_keyboard, at: [0, -1.62], scale: 0.85}
  /row1: {use: *row, at: [0, 2.05]}
  /row2: {use: *row, at: [0, 0.9]}
  /row3: {use: *row, at: [0, -0.15]}
/Stage2: {PlainStage: }
/Stage3: {PlainStage: }
)"));
  ExpectTickClearOf({"key3", "key7", "keyboardSubmit"}, {"row1", "row2", "row3", "keypad/display"});
}

// A thing still on its way back when the gag is over is looked at where it comes to rest.
TEST_F(LevelControllerTest, TheMarksWaitForWhatIsPlayedWithToComeToRest) {
  Start(1, R"(
use: content/level/level
.box: &box {Sprite: {image: content/level/pad#page, size: 1.2}}
/Stage1: {PlainStage: , /fan: {at: [2, -2.5], use: *box, Dragger: }}
/Stage2: {PlainStage: , /fan: {at: [2, -2.5], use: *box, Dragger: }}
/Stage3: {PlainStage: , /fan: {at: [2, -2.5], use: *box, Dragger: }}
)");
  const LevelController& level = *FindComponent<LevelController>();
  // Each goes to the middle of its stage with nothing in the way, where the fan comes to rest.
  const auto markOverFan = [&](const Task<>& report, const Ref<Object>& mark) {
    Advance(0.8);
    const Box box = mark->Get<Sprite>()->Bounds();
    const bool over = !box.Intersection(Stage()->Find("fan")->Get<Sprite>()->Bounds()).IsEmpty();
    Await(report);
    return over;
  };

  TweensOf(Stage()).Move(Stage()->Find("fan"), {0, 1.5f}, 0.5f);
  EXPECT_FALSE(
      markOverFan(Stage()->Mistake(MistakeData{.RestartStage = false, .CostsZibboToken = false}),
                  level.wrongIcon));
  TweensOf(Stage()).Move(Stage()->Find("fan"), {0, 0}, 0.5f);
  EXPECT_FALSE(markOverFan(Stage()->Complete(CompleteData{}), level.successIcon));
  // Also when a sequence moves it, and its end sends it sliding on, as a thing goes home.
  const Ref<Object> fan = Stage()->Find("fan");
  TweensOf(Stage()).Sequence().Append(TweensOf(Stage()).Move(fan, {0, 1.5f}, 0.3f)).Call([fan] {
    TweensOf(fan).Move(fan, {0, 0}, 0.3f);
  });
  EXPECT_FALSE(markOverFan(Stage()->Complete(CompleteData{}), level.successIcon));
  // Not for long, though: what is still moving after a second is taken where it is.
  TweensOf(Stage()).Move(Stage()->Find("fan"), {0, 0}, 9);
  const Task<> report = Stage()->Complete(CompleteData{});
  Advance(1.1);
  EXPECT_TRUE(level.successIcon->IsActiveSelf());
  Await(report);
}

TEST_F(LevelControllerTest, TheCrossKeepsClearOfWhatTheMistakeSetsGoing) {
  Start(1, R"(
use: content/level/level
/Stage1: {PlainStage: , /fall: {at: [0, 1.5], Sprite: {image: content/level/pad#success, size: 1}}}
/Stage2: {PlainStage: }
/Stage3: {PlainStage: }
)");
  const Ref<Object> cross = FindComponent<LevelController>()->wrongIcon;
  Box shown;
  const auto crossAt = [&](std::optional<Vec2> asked) {
    const Task<> report = Stage()->Mistake(
        MistakeData{.IconPosition = asked, .RestartStage = false, .CostsZibboToken = false});
    Advance(0.5);
    shown = cross->Get<Sprite>()->Bounds();
    Await(report);
    return cross->Position().XY();
  };
  const Ref<Object> fall = Stage()->Find("fall");
  const Box fallBox = fall->Get<Sprite>()->Bounds();
  const Vec2 home{0, 1.5f};

  const Vec2 moved = crossAt({});
  EXPECT_TRUE(shown.Intersection(fallBox).IsEmpty()) << moved.x << ", " << moved.y;
  EXPECT_LT((moved - home).Length(), fallBox.Width() / 2 + shown.Width() / 2 + 0.2f);
  // A stage that says where is obeyed, whatever it hides.
  EXPECT_NEAR((crossAt(home) - home).Length(), 0, 1e-3f);
  // With nothing in the way, the cross stays where it always went.
  fall->Hide();
  EXPECT_NEAR((crossAt({}) - home).Length(), 0, 1e-3f);
}

}  // namespace
}  // namespace pondero
