#include "levels/kit/stage.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct ListeningStage : Stage {
  using Stage::OnDraggedInto;
  using Stage::OnEnter;
  void Prepare() override {}
  void Setup() override {}
};
REGISTER_COMPONENT(ListeningStage);

// A ball to drag past a gate, and a net that is dragged itself, past a post.
class StageEntryTest : public ToolTest {
 protected:
  void SetUp() override {
    Load(R"({ListeningStage: ,
/ball: {tag: ball, Dragger: , BoxCollider: [0.2, 0.2]},
/gate: {at: [1.5, 0], TriggerEmitter: , BoxCollider: [0.2, 3]},
/net: {at: [0, -3], Dragger: , TriggerEmitter: , BoxCollider: [0.2, 0.2]},
/post: {at: [1.5, -3], tag: post, BoxCollider: [0.2, 0.2]}})");
    stage = scene->Get<ListeningStage>();
    stage->Activate();
    ball = The<Dragger>("ball");
    stage->OnEnter(The<TriggerEmitter>("gate"), "ball", [this] { Note("gate"); });
    stage->OnDraggedInto(The<TriggerEmitter>("gate"), "ball", [this] { Note("gate, dragged"); });
    stage->OnEnter(The<TriggerEmitter>("net"), "post", [this] { Note("net"); });
  }
  void Note(std::string what) { heard.push_back(std::move(what)); }

  Ref<ListeningStage> stage;
  Ref<Dragger> ball;
  std::vector<std::string> heard;
};

// Let go past what it touched on the way, a thing slides home back across it, and that is no
// touch; whereas a drag, or a move of the stage's own, is.
TEST_F(StageEntryTest, WhatSlidesHomeEntersNothingOnTheWay) {
  Drag({0, 0}, {3, 0});
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("gate", "gate, dragged"));
  Step(3);
  EXPECT_TRUE(ball->IsSlidingHome());
  EXPECT_TRUE(IsSlidingHome(The("ball")));
  Advance(1);
  EXPECT_THAT(ball, At(0, 0));
  EXPECT_FALSE(ball->IsSlidingHome());
  EXPECT_THAT(std::exchange(heard, {}), IsEmpty());

  // Caught on its way home and dragged across again, it enters.
  Drag({0, 0}, {3, 0});
  Step(3);
  const Vec2 caught = ball->Position();
  ASSERT_GT(caught.x, 1.5f);
  Drag(caught, {-1, 0});
  EXPECT_THAT(std::exchange(heard, {}),
              ElementsAre("gate", "gate, dragged", "gate", "gate, dragged"));
  Advance(1);
  EXPECT_THAT(std::exchange(heard, {}), IsEmpty());

  TweensOf(stage).Move(The("ball"), Vec3{3, 0, 0}, 0.3f);
  Advance(1);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("gate"));

  // What slides home may be the one listening.
  Drag({0, -3}, {3, -3});
  Advance(1);
  EXPECT_THAT(The("net"), At(0, -3));
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("net"));
}

}  // namespace
}  // namespace pondero
