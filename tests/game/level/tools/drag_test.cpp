#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/stage/resting_places.h"
#include "game/level/tools/dropper.h"
#include "game/level/tools/follower.h"
#include "game/level/tools/inventory.h"
#include "game/level/tools/multi_touch.h"
#include "game/level/tools/snapper.h"
#include "game/level/tools/switcher.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

// A stage with nothing to say, for things that stand on its card.
struct CardStage : LevelStageBase {
  void Setup() override {}
};
REGISTER_COMPONENT(CardStage);

class DragTest : public ToolTest {
 protected:
  // The scene's "a" is the draggable one.
  void LoadDragger(std::string_view yaml) {
    Load(yaml);
    a = The<Dragger>("a");
    Watch(a->onDragStarted, "start");
    Watch(a->onDragEnded, "end");
    Watch(a->onPositionReset, "home");
  }

  Ref<Dragger> a;
};

TEST_F(DragTest, FollowsAtItsTopSpeedAndSlidesHome) {
  LoadDragger("/a: {Dragger: }");
  Press({0.25f, 0});
  MoveTo({2.25f, 0}, 0, 1);
  EXPECT_THAT(a, At(0.5f, 0));
  Step(3);
  EXPECT_THAT(a, At(2, 0));
  Release({2.25f, 0});
  Step(5);

  // Caught on the way, it stays in the hand.
  const Vec2 caught = a->Position();
  Press(caught);
  Advance(1);
  EXPECT_THAT(a, At(caught.x, 0));
  Release(caught);
  Advance(0.5);
  EXPECT_THAT(a, At(0, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "start", "end", "home"));

  a->autoResetDuration = 0;
  Drag({0, 0}, {1, 1});
  EXPECT_THAT(Heard(), ElementsAre("start", "home", "end"));
}

// Let go before it caught up with the finger, it goes on to where the finger let it go, still in
// hand: what lies there hears it as a thing brought there.
TEST_F(DragTest, AFlungThingIsLetGoWhereTheFingerLetItGo) {
  LoadDragger(R"(/a: {Dragger: , Snapper: [hook], BoxCollider: 0.5}
/hook: {at: [3, 0], TriggerEmitter: , BoxCollider: 0.5})");
  Watch(The<Snapper>("a")->onSnapped, "snap");
  Press({0, 0});
  MoveTo({3, 0}, 0, 1);
  Release({3, 0});
  EXPECT_TRUE(a->IsDragging());
  Advance(0.5);
  EXPECT_THAT(a, At(3, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "snap"));

  // On its way it takes no other finger, and is let go where the first let it go.
  LoadDragger("/a: {Dragger: {autoResetPositionOnRelease: false}}");
  Press({0, 0});
  MoveTo({3, 0}, 0, 1);
  Release({3, 0});
  Step();
  const Vec2 caught = a->Position();
  Press(caught, 1);
  MoveTo({caught.x, 1}, 1);
  Release({caught.x, 1}, 1);
  Advance(0.5);
  EXPECT_THAT(a, At(3, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "end"));
}

// Held back by a tween of the stage that carries it, a thing was never flung: let go, it is not
// carried on to the finger through what lies between, but slides to where the tween ends.
TEST_F(DragTest, AThingThatATweenCarriesIsNotCarriedOnToTheFinger) {
  LoadDragger(R"(/a: {Dragger: , Snapper: [hook], BoxCollider: 0.5}
/hook: {at: [1.5, -0.1], TriggerEmitter: , BoxCollider: 0.5})");
  Watch(The<Snapper>("a")->onSnapped, "snap");
  TweensOf(scene).LocalMove(a->GetObject(), Vec3{0, -2}, 1);
  Advance(0.1);
  Press(a->Position());
  MoveTo({3, 0}, 0, 1);
  Release({3, 0});
  EXPECT_FALSE(a->IsDragging());
  Advance(2);
  EXPECT_THAT(a, At(0, -2));
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "home"));
}

TEST_F(DragTest, WaysOfEndingADrag) {
  LoadDragger("/a: {Dragger: }");
  const std::tuple<std::function<void()>, std::vector<std::string>, float> ways[] = {
      {[&] { a->Deactivate(); }, {"start", "end", "home"}, 0},
      {[&] {
         a->Deactivate();
         a->SetPosition({3, 0});
       },
       {"start", "end"},
       3},
      {[&] { a->CancelDrag(); }, {"start", "end"}, 1},
      {[&] { a->CancelDrag(true); }, {"start", "end", "home"}, 0},
      {[&] { a->Hide(); }, {"start"}, 1}};
  for (const auto& [end, events, x] : ways) {
    a->SetPosition({});
    Press({0, 0});
    MoveTo({1, 0});
    end();
    a->Activate();
    a->Show();
    MoveTo({2, 0});
    Release({2, 0});
    Advance(1);
    EXPECT_EQ(Heard(), events);
    EXPECT_THAT(a, At(x, 0));
  }
}

// Over the UI it follows the finger no further, and let go there, the drag was given up: a thing
// with a home slides home; one without goes back, still in hand, to where it was taken, and the
// stage hears the drag end only there, so that what it does then, as taking it elsewhere, starts
// from there.
TEST_F(DragTest, LetGoOverTheUiItGoesBack) {
  const std::string hud =
      "\n/hud: {Canvas: , /panel: {Rect: {size: [300, 300]}, Image: {takesHits: true}}}";
  const std::tuple<std::string, bool, float> cases[] = {
      {"{}", false, 2},
      {"{autoResetPositionOnRelease: false}", false, 2},
      {"{autoResetPositionOnRelease: false}", true, -2}};
  for (const auto& [dragger, isTaken, x] : cases) {
    LoadDragger("/a: {at: [2, 0], Dragger: " + dragger + "}" + hud);
    float heardAt = 0;
    a->onDragEnded.Subscribe([&, isTaken = isTaken] {
      heardAt = a->Position().x;
      if (isTaken) a->SetPosition({-2, 0});
    });
    Press({2, 0});
    MoveTo({1.5f, 0});
    MoveTo({0, 0});
    const float held = a->Position().x;
    EXPECT_GT(held, 0.5f);
    Release({0, 0});
    Advance(1);
    EXPECT_FALSE(a->IsDragging());
    EXPECT_THAT(a, At(x, 0)) << dragger << (isTaken ? ", taken" : "") << ", held at " << held;
    EXPECT_FLOAT_EQ(heardAt, a->autoResetPositionOnRelease ? held : 2) << dragger;
    Heard();
  }
}

TEST_F(DragTest, AxesBoundsOffsetsAndWalls) {
  const std::pair<std::string, Vec2> cases[] = {{"{isHorizontal: false}", {0, 2}},
                                                {"{dragBoundsCollider: area}", {1.5f, 0.5f}},
                                                {"{useFingerOffset: true}", {2, 3}},
                                                {"{useRigidbody2D: true}", {0.985f, 2}}};
  for (const auto& [settings, end] : cases) {
    LoadDragger("/a: {BoxCollider: {isTrigger: false, friction: 0}, Dragger: " + settings + R"(}
/area: {BoxCollider: [3, 1]}
/wall: {at: [2, 0], BoxCollider: {size: [1, 9], isTrigger: false}})");
    Press({0, 0});
    MoveTo({2, 2}, 0, 30);
    EXPECT_THAT(a, At(end.x, end.y)) << settings;
    Release({2, 2});
    DestroyNow(scene);
  }
}

// A body in the hand, pushed at something solid, is let go outside it, whichever frame the hand
// lets go in: among them one with no physics step, after which the move last asked for was made.
TEST_F(DragTest, ABodyLetGoIsOutsideWhatIsSolid) {
  for (int framesHeld = 10; framesHeld < 16; ++framesHeld) {
    LoadDragger(R"(/a: {BoxCollider: {isTrigger: false}, Dragger: {useRigidbody2D: true,
        autoResetPositionOnRelease: false}}
/rock: {at: [2, 0], Rigidbody: {type: Kinematic}, BoxCollider: {isTrigger: false}})");
    const Ref<Rigidbody> body = a->Get<Rigidbody>();
    a->onDragEnded.Subscribe([body] { body->type = BodyType::Kinematic; });
    Press({0, 0});
    MoveTo({2, 0}, 0, framesHeld);
    Release({2, 0});
    Step(5);
    EXPECT_LE(a->Position().x, 1.02f) << framesHeld << " frames held";
    DestroyNow(scene);
  }
}

TEST_F(DragTest, TwoFingersDragTwoThingsAndAMouseLeavesOneHeld) {
  LoadDragger("/a: {DraggerMultiDrag: }\n/b: {at: [2, 0], DraggerMultiDrag: }");
  Press({0, 0}, 1);
  Press({2, 0}, 2);
  MoveTo({0, 2}, 1);
  MoveTo({2, -2}, 2);
  EXPECT_THAT(a, At(0, 2));
  EXPECT_THAT(The("b"), At(2, -2));
  Release({0, 2}, 1);
  Release({2, -2}, 2);
  Advance(1);

  auto& desktop = Wire<IDesktopInput, FakeDesktop>();
  desktop.held = desktop.menuOpen = true;
  Drag({0, 0}, {-2, 0});
  EXPECT_THAT(a, At(0, 0));
  desktop.menuOpen = false;
  Drag({0, 0}, {-2, 0});
  Advance(1);
  EXPECT_THAT(a, At(-2, 0));
  desktop.held = false;
  Advance(1);
  EXPECT_THAT(a, At(0, 0));
}

TEST_F(DragTest, AnEmitterHearsWhatIsDraggedAcrossUnlessItsSceneIsGoing) {
  struct Unloading : ISceneTeardown {
    bool IsUnloadingScene() override { return true; }
  };
  LoadDragger("/a: {at: [-2, 0], Dragger: false}\n/man: {TriggerEmitter: }");
  const auto man = The<TriggerEmitter>("man");
  man->onTriggerEnter2D.Subscribe([](Ref<Collider> other) { EXPECT_TRUE(IsDragged(other)); });
  Watch(man->onTriggerEnter2D, "enter");
  Watch(man->onTriggerExit2D, "exit");
  Drag({-2, 0}, {2, 0});
  EXPECT_THAT(Heard(), ElementsAre("start", "enter", "exit", "end"));
  man->Deactivate();
  Drag({2, 0}, {-2, 0});
  man->Activate();
  Wire<ISceneTeardown, Unloading>();
  Drag({-2, 0}, {2, 0});
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "start", "enter", "end"));
}

// On its way home what was let go touches nothing, unless the emitter asks to hear it; caught
// and dragged again, it does.
TEST_F(DragTest, WhatSlidesHomeEntersOnlyAnEmitterThatAsks) {
  LoadDragger(R"(/a: {Dragger: , BoxCollider: [0.2, 0.2]}
/gate: {at: [1, 0], TriggerEmitter: , BoxCollider: [0.2, 3]}
/net: {at: [1.2, 0], TriggerEmitter: {hearsWayHome: true}, BoxCollider: [0.2, 3]})");
  Watch(The<TriggerEmitter>("gate")->onTriggerEnter2D, "gate");
  Watch(The<TriggerEmitter>("net")->onTriggerEnter2D, "net");
  Press({0, 0});
  MoveTo({0, 2});
  MoveTo({2, 2});
  Release({2, 2});
  Advance(1);
  EXPECT_THAT(a, At(0, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "net", "home"));
  Drag({0, 0}, {2, 0});
  EXPECT_THAT(Heard(), ElementsAre("start", "gate", "net", "end"));
  Advance(1);
  EXPECT_THAT(Heard(), ElementsAre("net", "home"));
}

// A contact that began while nothing heard it begins when it counts: as the thing that passes the
// gate on its way home is taken again on it, as a target sliding home meets what the player holds
// there, and as a gate is switched on under what the player holds.
TEST_F(DragTest, ContactsThatBeganUnheardBeginWhenTheyCount) {
  LoadDragger(R"(/a: {Dragger: , BoxCollider: [0.2, 0.2]}
/gate: {at: [1, 0], TriggerEmitter: , BoxCollider: [1.6, 0.6]})");
  Watch(The<TriggerEmitter>("gate")->onTriggerEnter2D, "gate");
  Drag({0, 0}, {3, 0});
  Advance(0.15);
  EXPECT_THAT(Heard(), ElementsAre("start", "gate", "end"));
  Press(a->Position());
  Step(2);
  Release(a->Position());
  EXPECT_THAT(Heard(), ElementsAre("start", "gate", "end"));
  DestroyNow(scene);

  LoadDragger(R"(/a: {Dragger: , TriggerEmitter: , BoxCollider: [0.4, 0.4]}
/b: {at: [0, 2], Dragger: , BoxCollider: [0.2, 0.2]})");
  Watch(The<TriggerEmitter>("a")->onTriggerEnter2D, "meets");
  Drag({0, 0}, {2, 0});
  Press({0, 2});
  MoveTo({0, 0});
  Advance(1);
  Release({0, 0});
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "meets", "home"));
  DestroyNow(scene);

  LoadDragger(R"(/a: {Dragger: , BoxCollider: [0.2, 0.2]}
/gate: {at: [2, 0], TriggerEmitter: , BoxCollider: 1})");
  const auto gate = The<TriggerEmitter>("gate");
  Watch(gate->onTriggerEnter2D, "gate");
  gate->Deactivate();
  Press({0, 0});
  MoveTo({2, 0});
  gate->Activate();
  Step();
  gate->Activate();
  Step();
  EXPECT_THAT(Heard(), ElementsAre("start", "gate"));
}

// Set down elsewhere by the stage, a thing is at home there, unless the stage says otherwise.
TEST_F(DragTest, AThingSetDownByTheStageIsAtHomeThere) {
  LoadDragger("/a: {Dragger: }");
  TweensOf(scene).LocalMoveBy(a->GetObject(), {1, 1}, 0.3f);
  Advance(0.5);
  Drag({1, 1}, {2, -1});
  Advance(1);
  EXPECT_THAT(a, At(1, 1));
  a->UpdateAutoResetPosition(Vec3{});
  Drag({1, 1}, {2, -1});
  Advance(1);
  EXPECT_THAT(a, At(0, 0));
}

// A thing taken while it falls into place has its home where the fall ends, which the stage asking
// for its home where it stands, as the fall ends in the hand, does not change; so has one taken
// before its fall begins. Once it is at rest again, the stage's word goes. A stage that stops the
// fall as the thing is taken keeps its home.
TEST_F(DragTest, AThingTakenAsItFallsIntoPlaceHasItsHomeWhereTheFallEnds) {
  enum Taken { kAsItFalls, kAndTheStageStopsTheFall, kBeforeItFalls };
  for (const Taken taken : {kAsItFalls, kAndTheStageStopsTheFall, kBeforeItFalls}) {
    LoadDragger("/a: {Dragger: }");
    if (taken == kAndTheStageStopsTheFall)
      a->onDragStarted.Subscribe([&] { KillTweens(a->GetObject()); });
    const auto fall = [&] {
      TweensOf(scene).LocalMoveBy(a->GetObject(), {0, -1}, 0.5f).OnComplete([&] {
        a->UpdateAutoResetPosition();
      });
    };
    if (taken != kBeforeItFalls) fall();
    Advance(0.1);
    Press(a->Position());
    MoveTo({2, 2});
    if (taken == kBeforeItFalls) fall();
    Advance(0.5);
    Release({2, 2});
    Advance(0.1);
    if (taken != kAndTheStageStopsTheFall) a->UpdateAutoResetPosition();
    Advance(1);
    EXPECT_THAT(a, At(0, taken == kAndTheStageStopsTheFall ? 0 : -1)) << taken;
    a->SetPosition({1, 1});
    a->UpdateAutoResetPosition();
    EXPECT_EQ(a->InitialPosition(), (Vec3{1, 1})) << taken;
    DestroyNow(scene);
  }
}

// The spot by which a thing is dragged stays well inside the card, whatever the pointer does, on
// the axes that the drag moves along, and all but a quarter of its touch area each way stays on it
// (at a corner too); what is wider than the card is held by that spot alone. Let go there, all
// that it draws comes onto the card, even far beyond its touch area. What follows the finger stays
// on the card too.
TEST_F(DragTest, ADragNeverLeavesTheCard) {
  const std::tuple<std::string, Vec2, Vec2> cases[] = {
      {"{autoResetPositionOnRelease: false}, BoxCollider: {size: 1, offset: [0, 0.8]}",
       {0, -4.6f},
       {0, -3.65f}},
      {"{autoResetPositionOnRelease: false}, BoxCollider: {size: 2}", {3.5f, 3.5f}, {2.2f, 2.05f}},
      {"{autoResetPositionOnRelease: false}, BoxCollider: {size: [8, 1]}",
       {3.5f, 0.4f},
       {2.55f, 0}},
      {"{autoResetPositionOnRelease: false, isVertical: false}, BoxCollider: {size: 1}",
       {-3.5f, -4.6f},
       {-2.45f, 0}},
      {"{autoResetPositionOnRelease: false, useRigidbody2D: true}, BoxCollider: {size: 1}",
       {0, -4.6f},
       {0, -3.15f}},
      {"{autoResetPositionOnRelease: false}, BoxCollider: 1, "
       "/look: {Sprite: {image: 'content/art/shapes#square', size: [1, 2]}}",
       {3.5f, 4},
       {2.2f, 1.6f}}};
  for (const auto& [settings, to, rest] : cases) {
    LoadDragger("CardStage: \n/a: {Dragger: " + settings + "}");
    Drag({0, 0.4f}, to);
    Advance(0.5);
    EXPECT_THAT(a, At(rest.x, rest.y)) << settings;
  }
  LoadDragger("CardStage: \n/a: {Dragger: {staysOnCard: false}}");
  Drag({0, 0}, {0, -4.2f});
  EXPECT_LT(a->Position().y, -3.5f) << "pulled off the card, as its stage allows";
  Load("CardStage: \n/dog: {Follower: {movementSpeed: 20}}");
  Press({-3.5f, 0});
  Advance(1);
  EXPECT_NEAR(The("dog")->Position().x, -2.55f, 0.11f);
}

// What comes to rest partly beyond the card eases wholly onto it: let go there, at once; set down
// by a tween, once it keeps still. What lay beyond as the stage began, and what is wholly off it,
// is let be. What was let go last is drawn above its equals until it is home again.
TEST_F(DragTest, WhatRestsLiesOnTheCardAndWhatWasLetGoLastOnTop) {
  LoadDragger(R"(
CardStage:
RestingPlaces:
.square: &square {image: "content/art/shapes#square", size: [1, 1]}
/a: {Dragger: {autoResetPositionOnRelease: false}, BoxCollider: 1, Sprite: *square}
/b: {at: [0, -2], Dragger: , BoxCollider: 1, Sprite: *square}
/edge: {at: [2.6, 1], Sprite: *square}
/away: {at: [4, 1], Sprite: *square}
/set: {at: [1.5, 2], Sprite: *square, TweenAnimation: {move: [1, 0], duration: 0.2}})");
  scene->Get<CardStage>()->Activate();
  const auto rank = [&](const char* name) { return DrawRank(The(name)); };
  EXPECT_LT(rank("a"), rank("b")) << "in the order of the file";
  Drag({0, 0}, {2.6f, 0});
  EXPECT_GT(rank("a"), rank("b")) << "let go last";
  Advance(0.2);
  EXPECT_NEAR(a->Position().x, 2.2f, 0.05f) << "let go, it comes whole onto the card at once";
  Advance(0.5);
  EXPECT_NEAR(a->Position().x, 2.2f, 0.05f);
  EXPECT_THAT(The("edge"), At(2.6f, 1));
  EXPECT_THAT(The("away"), At(4, 1));
  EXPECT_NEAR(The("set")->Position().x, 2.2f, 0.05f);

  Drag({0, -2}, {0.5f, 0});
  EXPECT_GT(rank("b"), rank("a")) << "let go last, on its way home";
  Advance(1);
  EXPECT_THAT(The("b"), At(0, -2));
  EXPECT_LT(rank("b"), rank("a")) << "home, it has its place in the file again";
}

// A thing that is done with lets the press through to what lies beneath it; one that waits to be
// switched on still covers it, and so does a done one with nothing beneath that takes presses.
TEST_F(DragTest, AThingThatIsDoneTakesNoPressMeantForWhatLiesBeneath) {
  LoadDragger(R"(/a: {Dragger: }
/lid: {at: [0, 0, -1], Dragger: }
/cap: {at: [-2, 2, -1], Dragger: })");
  const auto lid = The<Dragger>("lid"), cap = The<Dragger>("cap");
  Watch(cap->onDragStarted, "cap");
  lid->Deactivate();
  Drag({0, 0}, {1, 0});
  Advance(1);
  EXPECT_THAT(Heard(), IsEmpty());

  for (const auto& tool : {lid, cap, a}) tool->BeginPlay();
  lid->Activate();
  lid->Deactivate();
  Drag({0, 0}, {1, 0});
  Advance(1);
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "home"));
  cap->Deactivate();
  Drag({-2, 2}, {-1, 2});
  cap->Activate();
  Drag({-2, 2}, {-1, 2});
  EXPECT_THAT(Heard(), ElementsAre("cap"));
}

// A fast mouse on a slow machine goes far in one frame; what lies on the way still hears the drag.
TEST_F(DragTest, InLongFramesWhatADragPassesHearsItInTurn) {
  LoadDragger(R"(/a: {Dragger: , BoxCollider: [0.2, 0.2]}
/row:
  /c1: {at: [0.8, 0], TriggerEmitter: , BoxCollider: [0.2, 0.2]}
  /c2: {at: [1.6, 0], TriggerEmitter: , BoxCollider: [0.2, 0.2]}
  /c3: {at: [2.4, 0], TriggerEmitter: , BoxCollider: [0.2, 0.2]})");
  for (const char* name : {"c1", "c2", "c3"})
    Watch(The<TriggerEmitter>(name)->onTriggerEnter2D, name);
  Press({0, 0});
  MoveTo({2.4f, 0}, 0, 1);
  Step(3, 0.1);
  EXPECT_THAT(a, At(2.4f, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "c1", "c2", "c3"));
}

TEST_F(DragTest, SnapsAtTheFirstTouchOfADrag) {
  LoadDragger(R"(
/a:
  angle: 30
  Dragger:
  Snapper:
    - hook
    - {triggerEmitter: shelf, targetPoint: spot, setParentOnSnap: true, useTargetPointScale: true,
       useTargetPointRotation: true, keepScaleSame: false, deactivateDraggerOnSnap: false}
/hook: {at: [2, 0], TriggerEmitter: }
/shelf: {at: [2, 3], TriggerEmitter: , /spot: {at: [-1, 0], angle: 90, scale: 2}})");
  const auto snapper = The<Snapper>("a");
  Watch(snapper->onSnapped, "snap");
  for (float x : {2.f, 0.f}) {
    a->SetX(x);
    Step(3);
  }
  Drag({0, 0}, {1.2f, 0});
  Advance(1);
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "snap"));
  EXPECT_THAT(a, At(2, 0));
  EXPECT_EQ(a->Angle(), 0);
  EXPECT_FALSE(a->IsActive() || The<TriggerEmitter>("hook")->IsActive());

  snapper->ActivateRelatedElements();
  Drag({2, 0}, {2, 3});
  EXPECT_THAT(a, At(1, 3));
  EXPECT_EQ(a->Angle(), 90);
  EXPECT_EQ(a->WorldScale().x, 2);
  EXPECT_TRUE(a->IsActive());

  EXPECT_THROW(Build("Snapper:"), ContentError);
}

TEST_F(DragTest, SnapsToTheFirstTargetThatItTouchesOnItsWay) {
  LoadDragger(R"(
/a: {Dragger: , Snapper: [hook, peg], BoxCollider: 1}
/hook: {at: [2, 0], TriggerEmitter: , BoxCollider: 1}
/peg: {at: [2, 2], TriggerEmitter: , BoxCollider: 1})");
  Watch(The<Snapper>("a")->onSnapped, "snap");
  // Carried past the hook's edge on its way beyond, it snaps there and goes no further.
  Press({0, 0});
  MoveTo({2, 0.6f});
  EXPECT_THAT(a, At(2, 0));
  EXPECT_FALSE(a->IsDragging());
  MoveTo({4, 0.6f});
  Release({4, 0.6f});
  Advance(1);
  EXPECT_THAT(a, At(2, 0));
  EXPECT_THAT(Heard(), ElementsAre("start", "end", "snap"));
}

TEST_F(DragTest, ACloneKeepsTheFittedBoxAndSnapsToItsOwnTarget) {
  Load(R"(
/stage:
  active: false
  /a: {Sprite: {image: "content/art/shapes#square", size: [3, 1]}, Dragger: , Snapper: [hook]}
  /hook: {at: [0, 3], TriggerEmitter: })");
  const auto copy = CloneHidden(The("stage"));
  copy->Show();
  Drag({1.4f, 0}, {1, 2.5f});
  EXPECT_THAT(copy->Find("a"), At(0, 3));
  EXPECT_EQ(copy->Find("a")->GetAll<Collider>().Count(), 1);
}

TEST_F(DragTest, ADropperReportsWhatLiesUnderIt) {
  LoadDragger(R"(
/a: {Dragger: {autoResetDuration: 0.1}, Dropper: }
/pot: {at: [2, 0], BoxCollider: }
/pan: {at: [2, 0.9, 5], BoxCollider: })");
  const auto dropper = The<Dropper>("a");
  std::string dropped;
  dropper->onDropped.Subscribe([&](const List<Ref<Collider>>& under) {
    for (const auto& collider : under) dropped += collider->Name();
    dropped += ";";
  });
  auto drop = [&](Vec2 at) {
    Drag({0, 0}, at);
    Advance(0.2);
  };
  drop({-2, 0});
  drop({2, 0});
  dropper->checkDepth = Dropper::DepthCheckMode::Outside;
  drop({2, 0});
  dropper->checkDepth = Dropper::DepthCheckMode::None;
  dropper->useOverlapPointInstead = true;
  drop({2, 0});
  EXPECT_EQ(dropped, "potpan;pan;pot;");
}

TEST_F(DragTest, AddOnsLastUntilTheReleaseOrTheReturn) {
  LoadDragger(R"(
/a:
  Dragger:
  BoxCollider: 1
  ChangeOrderInLayerWhenDragging:
  RotateWhenDragging: [0, 0, -45]
  ShowHideWhenDragging: [shadow]
  Sprite: {order: 3}
  /hat: {Sprite: {order: 5}}
/shadow:)");
  Press({0, 0});
  MoveTo({1, 0});
  EXPECT_NEAR(a->Angle(), 315, 0.01);
  Release({1, 0});
  Advance(0.3);
  EXPECT_NEAR(a->Angle(), 0, 0.01);
  EXPECT_EQ(The<Sprite>("hat")->order, 52);
  EXPECT_FALSE(The("shadow")->IsActiveSelf());
  Advance(0.3);
  EXPECT_EQ(The<Sprite>("hat")->order, 5);
  EXPECT_TRUE(The("shadow")->IsActiveSelf());
}

TEST_F(ToolTest, AFollowerFacesTheFingerAndGoesAfterIt) {
  Load("/dog: {Follower: {movementSpeed: 2}}");
  const auto dog = The<Follower>("dog");
  Watch(dog->onStateChanged, "now");
  Press({-2, 2});
  Advance(0.5);
  EXPECT_LT(Distance(dog->LocalToWorld().x, Vec2(-1, 1).Normalized()), 0.01);
  EXPECT_GT(dog->LocalToWorld().y.y, 0) << "upright";
  Advance(1);
  Release({-2, 2});
  EXPECT_THAT(Heard(), ElementsAre("now Following", "now Reached", "now None"));
}

TEST_F(ToolTest, AnInventoryParksWhatFitsAndTakesItBack) {
  Load(R"(
Inventory: [slot]
/slot: {at: [0, -3]}
/drawer: {Toucher: }
/box: {at: [2, 0], Toucher: }
/key: {active: false, Dragger: false}
/coin: {active: false})");
  Inventory::ToolDict tools;
  tools[The<Toucher>("drawer")] = The("key");
  tools[The<Toucher>("box")] = The("coin");
  Inventory::Current()->Initialize(tools);
  Tap("drawer");
  Tap("box");
  EXPECT_FALSE(The("drawer")->IsActiveSelf());
  EXPECT_TRUE(The("box")->IsActiveSelf());
  Drag({0, -3}, {1, 1});
  Advance(1);
  EXPECT_THAT(The("key"), At(0, -3));
  Inventory::Current()->RemoveAll();
  Tap("box");
  EXPECT_EQ(The("slot")->Children(), List<Ref<Object>>{The("coin")});
}

TEST_F(ToolTest, ASwitcherExchangesItemsAndFreezesThemInTheRightOrder) {
  for (const std::string mode : {"OnRelease", "OnTriggerEnter"}) {
    SCOPED_TRACE(mode);
    Load("Switcher: {correctSwitcherItemsOrder: [b, a], switchEvent: " + mode + R"(}
/switcherPlaces:
  /left: {at: [-1, 0], SwitcherPlace: , TriggerEmitter: }
  /right: {at: [1, 0], SwitcherPlace: , TriggerEmitter: }
/switcherItems:
  /a: {SwitcherItem: , Dragger: }
  /b: {SwitcherItem: , Dragger: })");
    Watch(scene->Get<Switcher>()->onItemsSwitched, "switched");
    Watch(scene->Get<Switcher>()->onItemPlacesAreCorrected, "correct");

    Press({-1, 0});
    MoveTo({1, 0});
    MoveTo({-1, 0});
    Release({-1, 0});
    Advance(1);
    EXPECT_EQ(Heard().size(), mode == "OnRelease" ? 0 : 2);
    EXPECT_THAT(The("a"), At(-1, 0));

    Drag({-1, 0}, {1.3f, 0});
    Advance(1);
    EXPECT_THAT(Heard(), ElementsAre("switched", "correct"));
    EXPECT_THAT(The("a"), At(1, 0));
    EXPECT_THAT(The("b"), At(-1, 0));
    EXPECT_FALSE(The<Dragger>("a")->IsActive() || The<Dragger>("b")->IsActive());
    DestroyNow(scene);
  }
}

}  // namespace
}  // namespace pondero
