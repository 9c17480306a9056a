#include <map>
#include <string>

#include "game/core/animation/character_animator_controller.h"
#include "tests/support/stage_test.h"

namespace pondero {
namespace {

// The tree of level 88, whose monkeys trade branches: each branch must end with one monkey.
class MonkeyTreeTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = PlayStage("levels/088", "Stage1");
    for (const char* name : {"hangBranch", "crook", "tailBranch", "lowBranch"}) {
      const Ref<Object> branch = stage->GetObject()->Find(name);
      monkeys[name] = branch->Find("hold")->Child(0);
    }
  }

  Ref<Object> Branch(std::string_view name) { return stage->GetObject()->Find(name); }
  // The branch whose holder a monkey now hangs under.
  std::string BranchOf(const std::string& monkey) {
    return monkeys.at(monkey)->Parent()->Parent()->Name();
  }

  Ref<LevelStageBase> stage;
  std::map<std::string, Ref<Object>> monkeys;  // by the branch each began on
};

TEST_F(MonkeyTreeTest, ADraggedMonkeyTradesBranchesWithTheOneThere) {
  Drag(At(monkeys.at("hangBranch")), At(Branch("crook")));
  Advance(1);
  EXPECT_EQ(BranchOf("hangBranch"), "crook");
  EXPECT_EQ(BranchOf("crook"), "hangBranch");
  EXPECT_LT(monkeys.at("crook")->LocalPosition().Length(), 1e-4f);
}

// Let go in the open, a monkey slides home straight, over the low branch: passing over it is no
// trade.
TEST_F(MonkeyTreeTest, AMonkeySlidingHomeOverABranchStaysItsOwn) {
  Vec2 from = monkeys.at("hangBranch")->Position().XY();
  Send(input::PointerDown{At(from)});
  for (Vec2 point : {Vec2{-0.5f, 0.3f}, Vec2{-0.5f, -1.9f}}) {
    for (int i = 1; i <= 10; ++i) Send(input::PointerMove{At(Lerp(from, point, i / 10.f))});
    from = point;
  }
  Send(input::PointerUp{At(Vec2{-0.5f, -1.9f})});
  Advance(1.5f);
  EXPECT_EQ(BranchOf("hangBranch"), "hangBranch");
  EXPECT_EQ(BranchOf("lowBranch"), "lowBranch");
}

// While one trade plays out, a second monkey dragged onto a branch of it is not taken, or two
// monkeys would end on one branch and another branch would be empty.
TEST_F(MonkeyTreeTest, ASecondTradeWaitsForTheFirst) {
  Drag(At(monkeys.at("hangBranch")), At(Branch("lowBranch")), 4);
  Drag(At(monkeys.at("crook")), At(Branch("hangBranch")), 4);
  Advance(1.5f);
  std::map<std::string, int> held;
  for (const auto& [began, monkey] : monkeys) ++held[BranchOf(began)];
  EXPECT_EQ(held.size(), 4u);
  EXPECT_EQ(BranchOf("hangBranch"), "lowBranch");
  EXPECT_EQ(BranchOf("crook"), "crook");
}

// A giggle goes back to the pose of the branch the monkey giggled on; sent to another branch
// meanwhile, it keeps the pose of its new branch.
TEST_F(MonkeyTreeTest, AGiggleEndsInThePoseOfTheMonkeysBranchNow) {
  const auto sitter = monkeys.at("crook")->Get<CharacterAnimatorController>();
  Tap(At(monkeys.at("crook")));
  EXPECT_EQ(sitter->state, "MonkeyGiggles");
  Drag(At(monkeys.at("hangBranch")), At(Branch("crook")), 4);
  Advance(1);
  EXPECT_EQ(BranchOf("crook"), "hangBranch");
  EXPECT_EQ(sitter->state, "MonkeyIdle2");
}

// Tapped as it settles on the upside-down branch, the fake one giggles, and then falls all the
// same.
TEST_F(MonkeyTreeTest, AGiggleDoesNotStopTheFall) {
  const Ref<Object> fake = monkeys.at("lowBranch");
  Drag(At(fake), At(Branch("tailBranch")));
  StepUntil([&] { return fake->LocalPosition().Length() < 0.1f; }, 1);
  Tap(At(fake));
  EXPECT_EQ(fake->Get<CharacterAnimatorController>()->state, "MonkeyGiggles3");
  Advance(0.6f);
  EXPECT_EQ(fake->Get<CharacterAnimatorController>()->state, "Monkey3Fall");
  EXPECT_EQ(stage->CurrentState(), StageState::Completed);
}

}  // namespace
}  // namespace pondero
