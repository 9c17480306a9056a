/*
 * Checks how tweens play by starting them on a pair of objects, moving time on by set amounts and
 * comparing where the objects then stand. The fixture is itself a TweenMaker whose tweens belong
 * to `owner`, so destroying that object ends them. Callbacks put words into `notes`, which shows
 * both whether they ran and in what order. Later tests ask about tweens still under way, such as
 * when and where a target will rest, and the last ones play tweens written in scene text. A place
 * checked midway depends on the ease, so many tests set a linear one.
 */
#include "engine/render/sprite.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_node.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

// The tolerance of a thousandth absorbs the rounding that adding up many frames brings.
MATCHER_P2(At, x, y, "") { return Distance(arg->Position(), Vec2(x, y)) < 1e-3f; }

class TweenTest : public EngineTest, public TweenMaker {
 protected:
  // The callback keeps its own copy of the word but only a pointer to the fixture, so it must not
  // run after the test has ended.
  Tween::Callback Note(std::string what) {
    return [this, what] { notes.push_back(what); };
  }

  Ref<Object> owner = Object::Create("owner");
  Ref<Object> ball = Object::Create("ball");
  std::vector<std::string> notes;

 private:
  Ref<Owner> TweenOwner() override { return owner; }
};

TEST(EaseTest, EveryEaseJoinsItsEndsAndHasItsShape) {
  // Going through the enum's values means that a newly added ease is checked at its ends with no
  // change here.
  for (Ease ease : EnumValues<Ease>()) {
    EXPECT_NEAR(Eased(ease, 1e-5f), 0, 0.01) << EnumName(ease);
    EXPECT_NEAR(Eased(ease, 1 - 1e-5f), 1, 0.01) << EnumName(ease);
  }
  EXPECT_FLOAT_EQ(Eased(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Eased(Ease::OutCubic, 0.5f), 0.875f);
  // Half of 1 - cos(45°), that is (1 - 0.70711) / 2.
  EXPECT_NEAR(Eased(Ease::InOutSine, 0.25f), 0.14645, 1e-4);
  // Near the top of the overshoot, a tenth beyond the end, before the ease settles back to 1.
  EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1, 1e-3);
  // The first touch of the ground: 7.5625 * (1 / 2.75)² is 1, and the bounces come after it.
  EXPECT_NEAR(Eased(Ease::OutBounce, 1 / 2.75f), 1, 1e-3);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndItsEndAtOnce) {
  owner->SetPosition({6, 0});
  // The end is read here, while the owner stands at 6; its move to 9 on the next line must not
  // bend the tween.
  Move(ball, owner, 1).SetDelay(0.5f).OnComplete(Note("done")).OnKill(Note("killed"));
  owner->SetPosition({9, 9});
  Advance(0.25);
  // Still within the delay of 0.5, so the tween starts from this 2 and not from where the ball was
  // when it was made.
  ball->SetPosition({2, 0});
  Advance(0.75);
  // Half of its one second has played. The default ease is at 0.75 by then, and 2 + 0.75 * 4 is 5.
  EXPECT_THAT(ball, At(5, 0));
  // Half a second is left, which is 30 frames of 1/60: after 29 nothing may have been called, and
  // the next one ends it.
  Step(29);
  EXPECT_TRUE(notes.empty());
  Step();
  EXPECT_EQ(ball->Position(), Vec3(6, 0));
  EXPECT_THAT(notes, ElementsAre("done", "killed"));
}

TEST_F(TweenTest, FromAppliesAtOnceEvenLateInASequence) {
  const auto sprite = ball->Add<Sprite>();
  ball->SetScale(2);
  // From() without a value swaps the ends, so the scale goes from 0 to the 2 it has now; From(0)
  // gives the start and leaves 0.5 as the end. Both starts show at once, though the steps wait a
  // second.
  Sequence().Wait(1).Append(ScaleTo(ball, 0, 1).From()).Join(Fade(sprite, 0.5f, 1).From(0));
  EXPECT_EQ(ball->Scale(), Vec3());
  EXPECT_EQ(sprite->color.a, 0);
  Advance(2);
  EXPECT_EQ(ball->Scale(), Vec3::All(2));
  EXPECT_EQ(sprite->color, Color().WithAlpha(0.5f));
}

TEST_F(TweenTest, TheLaterOfTwoWinsAndRelativeOnesAddUp) {
  MoveX(ball, 5, 1);
  MoveX(ball, -5, 1);
  Advance(1);
  // Both tweens write x in each frame, and the one made later has the last word.
  EXPECT_THAT(ball, At(-5, 0));

  MoveBy(ball, {1, 0}, 1);
  Shake(ball, 0.7f);
  Advance(0.25);
  MoveBy(ball, {2, 3}, 1);
  Shake(ball, 0.5f);
  Advance(1);
  // The two relative moves overlap and their ways add up: -5 + 1 + 2 is -2. The shakes leave
  // nothing behind.
  EXPECT_THAT(ball, At(-2, 3));
}

TEST_F(TweenTest, TurnsTheShortWayUnlessTold) {
  // All start at 350. The short way to 30 is +40, so halfway is 370, or 10; the long way is -320,
  // halfway 190; by -400 is -200 at halfway, which is 150.
  const std::pair<std::function<Tween()>, float> halfways[] = {
      {[&] { return Rotate(ball, 30, 1); }, 10},
      {[&] { return Rotate(ball, 30, 1, Turn::Beyond360); }, 190},
      {[&] { return RotateBy(ball, -400, 1); }, 150},
  };
  for (const auto& [make, halfway] : halfways) {
    ball->SetAngles({0, 180, 350});
    const Tween tween = make().SetEase(Ease::Linear);
    Advance(0.5);
    EXPECT_NEAR(ball->Angle(), halfway, 0.01);
    EXPECT_EQ(ball->Angles().y, 180);
    // An unfinished tween would go on turning the ball during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, Loops) {
  // A quarter into the second loop of a move by 4: Restart is at 1 again, Yoyo is on its way back
  // at 3, and Incremental goes on from 4 to 5.
  const std::tuple<LoopType, float, float> cases[] = {
      {LoopType::Restart, 1, 4}, {LoopType::Yoyo, 3, 0}, {LoopType::Incremental, 5, 8}};
  for (const auto& [type, inSecondLoop, atEnd] : cases) {
    for (bool inSequence : {false, true}) {
      SCOPED_TRACE(fmt::format("{} {}", type, inSequence));
      ball->SetPosition({});
      // Looping the sequence around the step must give the same places as looping the step itself.
      const Tween step = MoveBy(ball, {4, 0}, 1).SetEase(Ease::Linear);
      (inSequence ? Sequence().Append(step) : step).SetLoops(2, type);
      Advance(1.25);
      EXPECT_THAT(ball, At(inSecondLoop, 0));
      Advance(1);
      EXPECT_THAT(ball, At(atEnd, 0));
    }
  }
}

TEST_F(TweenTest, JumpsPathsAndSpeeds) {
  Jump(ball, {4, 0}, 2, 2, 1);
  Advance(0.25);
  // A quarter of the time is the top of the first of two hops, and a quarter of the way along.
  EXPECT_THAT(ball, At(1, 2));
  Advance(0.75);

  const Tween path = FollowPath(ball, {{4, 0}, {4, 3}, {5, 3}}, 2).SetSpeedBased();
  path.SetEase(Ease::Linear);
  // With SetSpeedBased the 2 is units per second: the path is 0 + 3 + 1 units long, since the ball
  // already stands on the first point, and so takes 2 seconds.
  EXPECT_FLOAT_EQ(path.Duration(), 2);
  Advance(1.75);
  // 3.5 units along: the 3 upwards and then half of the last one.
  EXPECT_THAT(ball, At(4.5f, 3));
  Advance(0.25);

  FollowPath(ball, {{6, 4}, {7, 3}}, 1, PathType::CatmullRom).SetEase(Ease::Linear);
  Advance(0.4);
  // The straight line from (5, 3) to (6, 4) rises as fast as it runs, so a curved path has to be
  // above it here.
  EXPECT_GT(ball->Position().y - 3, ball->Position().x - 5 + 0.05f) << "bulges beyond the chord";
  Advance(0.1);
  EXPECT_THAT(ball, At(6, 4));
}

TEST_F(TweenTest, APunchReachesItsAmountAndComesBack) {
  float largest = 0;
  PunchScale(ball, 1.1f, 0.5f, 1, 0.1f).OnUpdate([&] {
    largest = std::max(largest, ball->Scale().x);
  });
  Advance(0.5);
  // The amount is added to the scale of 1 that it had.
  EXPECT_NEAR(largest, 2.1, 0.01);
  EXPECT_EQ(ball->Scale(), Vec3::All(1));
}

TEST_F(TweenTest, ASequenceKnowsItsLengthAndKeepsItsOrderWithinOneFrame) {
  // The scaling starts together with the move and ends at 2, the wait lasts until 2.5 and the
  // inner sequence until 3. The call at 2.25 therefore comes before "inner", although it was added
  // later.
  const Tween all = Sequence()
                        .Call(Note("first"))
                        .Append(MoveX(ball, 1, 1).OnComplete(Note("moved")))
                        .Join(ScaleTo(ball, 2, 2).OnComplete(Note("scaled")))
                        .Wait(0.5f)
                        .Append(Sequence().Append(MoveY(ball, 1, 0.5f)).Call(Note("inner")))
                        .CallAt(2.25f, Note("inserted"))
                        .Call(Note("last"));
  EXPECT_FLOAT_EQ(all.Duration(), 3);
  // Completing jumps over the whole length at once, and still has to make the calls in order of
  // time.
  all.Complete();
  EXPECT_THAT(notes, ElementsAre("first", "moved", "scaled", "inserted", "inner", "last"));
  EXPECT_THAT(ball, At(1, 1));
  EXPECT_FALSE(all.IsActive());
}

TEST_F(TweenTest, ASequenceHoldsAnEndlessLoopAndHasAnEaseOfItsOwn) {
  const Tween endless = Sequence().Wait(1).Append(
      MoveX(ball, 1, 1).SetEase(Ease::Linear).SetLoops(kForever, LoopType::Yoyo));
  Advance(4.25);
  // After the wait, 3.25 loops have played: three whole ones leave it at 1, and a quarter of the
  // way back is 0.75.
  EXPECT_THAT(ball, At(0.75f, 0));
  endless.Complete();
  EXPECT_FALSE(endless.IsActive());

  ball->SetPosition({});
  owner->SetPosition({4, 0});
  owner->SetAngle(40);
  MoveAndRotate(ball, owner, 1).SetEase(Ease::InQuad);
  Advance(0.5);
  // InQuad is at 0.25 halfway, which has to hold for the move to 4 and the turn to 40 alike.
  EXPECT_THAT(ball, At(1, 0));
  EXPECT_NEAR(ball->Angle(), 10, 0.01);
}

TEST_F(TweenTest, DiesSilentlyWithItsOwnerOrTargetButNotWhenHidden) {
  const auto other = Object::Create("other");
  // Destroying the target calls neither callback, yet whoever waits for the tween is let go.
  const Task<> waiter =
      Move(other, {1, 0}, 1).OnComplete(Note("other")).OnKill(Note("x")).Finished();
  // A step whose target is gone does not take the sequence with it: the call after it is still
  // made.
  Sequence().Append(Move(other, {1, 0}, 1)).Call(Note("went on"));
  Move(ball, {1, 0}, 1).OnComplete(Note("hidden"));
  ball->Hide();
  Destroy(other);
  Advance(1);
  EXPECT_TRUE(waiter.Succeeded());

  // The owner dies during the sequence's own first call. The rest would take no time at all, so it
  // would show at once if the sequence did not stop right there.
  Sequence().Call([&] { DestroyNow(owner); }).Call(Note("orphan")).Append(Move(ball, {5, 5}, 0));
  Advance(1);
  EXPECT_THAT(notes, ElementsAre("went on", "hidden"));
  EXPECT_THAT(ball, At(1, 0));
}

TEST_F(TweenTest, KillsByTargetAndIdAndResumesWhoWaits) {
  const Tween fade = Fade(ball->Add<Sprite>(), 0, 1).OnComplete(Note("faded"));
  MoveX(owner, 3, 1).SetId("walk").OnComplete(Note("walked"));
  // Runs up to the co_await and waits there; the kill below resumes it without a frame passing.
  engine::Run([&]() -> Task<> {
    co_await fade;
    notes.push_back("resumed");
  });
  // The fade is on the ball's sprite, yet killing by the object reaches it. A kill is no
  // completion, so "faded" is not noted.
  KillTweens(ball);
  EXPECT_TRUE(IsTweening(owner));
  CompleteTweensById("walk");
  EXPECT_THAT(notes, ElementsAre("resumed", "walked"));
  EXPECT_THAT(owner, At(3, 0));
}

// When the target comes to rest: the longest of its own tweens that end, counted from their delay,
// and of the sequences with a step on it, even one still to come.
TEST_F(TweenTest, TellsHowLongATargetHasStillToMove) {
  EXPECT_EQ(TweenTimeLeft(ball), 0);
  MoveX(ball, 3, 1);
  ScaleTo(ball, 2, 0.5f).SetDelay(1);
  ShakeRotation(ball, 1, 10).SetLoops(kForever);  // an idle wobble never settles
  MoveX(owner, 3, 4);
  const Tween paused = MoveY(ball, 3, 9);
  paused.Pause();
  Advance(0.5);
  // The scaling ends last, at 1 + 0.5, and half a second has gone. The endless shake, the paused
  // move and the owner's tween do not count.
  EXPECT_NEAR(TweenTimeLeft(ball), 1, 1e-3f);
  Advance(1.5);
  EXPECT_EQ(TweenTimeLeft(ball), 0);
  // The endless and the paused tween are still there, though no time is left to tell.
  EXPECT_TRUE(IsTweening(ball));

  Sequence().Append(MoveX(owner, 1, 1)).Append(Sequence().Wait(0.5f).Append(MoveY(ball, 1, 1)));
  Advance(0.5);
  // The ball's step ends at 1 + 0.5 + 1, and half a second of that has played.
  EXPECT_NEAR(TweenTimeLeft(ball), 2, 1e-3f);
  EXPECT_EQ(TweenTimeLeft(Object::Create("still")), 0);
}

// Where it comes to rest: each end of what moves its place in the order they come, whole or along
// an axis, in the world or in its parent; a relative one carries along what else moved it, and one
// still to come starts from where the one before leaves it. What sways for ever never settles.
TEST_F(TweenTest, TellsWhereATargetsTweensLeaveIt) {
  const auto endsAt = [&](Vec2 point) {
    const std::optional<Vec3> end = PlaceAtTweensEnd(ball);
    return end && Distance(*end, point) < 1e-3f;
  };
  EXPECT_EQ(PlaceAtTweensEnd(ball), std::nullopt);
  LocalMoveBy(ball, {0.25f, 0}, 0.1f).SetLoops(kForever, LoopType::Yoyo);
  Rotate(ball, 90, 1);
  MoveY(ball, 5, 9).Pause();
  EXPECT_EQ(PlaceAtTweensEnd(ball), std::nullopt);
  KillTweens(ball);

  const Ref<Object> shelf = Object::Create("shelf");
  shelf->SetPosition({10, 0});
  ball->SetParent(shelf);
  ball->SetLocalPosition({});
  MoveX(ball, 13, 1);
  LocalMoveBy(ball, {0, 2}, 2);
  Advance(0.5);
  ball->SetPosition(ball->Position() + Vec3{0, 1});  // as a hand moves it
  // The move along x says nothing of y, where the hand's 1 and the relative 2 add up to 3.
  EXPECT_TRUE(endsAt({13, 3}));
  Sequence()
      .Append(MoveX(ball, 12, 2))
      .Append(LocalMoveBy(ball, {0, -1}, 0.5f).SetLoops(3, LoopType::Incremental));
  // The inner loop goes down by 1 three times, each from where the last one ended: 3 - 3 is 0.
  EXPECT_TRUE(endsAt({12, 0}));
  LocalMoveX(ball, 4, 0.5f).SetLoops(2, LoopType::Yoyo);  // there and back, long before the rest
  EXPECT_TRUE(endsAt({12, 0}));
  Advance(4);
  EXPECT_THAT(ball, At(12, 0));

  // As though they had moved it from elsewhere: a relative one its whole way.
  LocalMoveBy(ball, {1, 0}, 1);
  MoveY(ball, 3, 1);
  Advance(0.5);
  const std::optional<Vec3> fromElsewhere = PlaceAtTweensEnd(ball, Vec3{20, 0});
  ASSERT_TRUE(fromElsewhere);
  // Half of the relative move has played already, but from elsewhere it counts in full: 20 + 1.
  EXPECT_LT(Distance(*fromElsewhere, Vec2(21, 3)), 1e-3f);
}

// What scrolls on and on: a place moved for ever, even as the later step of a sequence; not a
// turn for ever, nor a move that ends, nor a paused one.
TEST_F(TweenTest, TellsWhatIsMovedForEver) {
  const Ref<Object> still = Object::Create("still");
  Rotate(still, 90, 1).SetLoops(kForever);
  MoveX(still, 3, 1);
  MoveY(still, 3, 1).SetLoops(kForever).Pause();
  EXPECT_FALSE(IsMovedForEver(still));
  const Tween street = Sequence()
                           .Append(MoveX(ball, 1, 1))
                           .Append(Sequence().Append(MoveX(ball, 5, 1)).SetLoops(kForever));
  EXPECT_TRUE(IsMovedForEver(ball));
  street.Kill();
  EXPECT_FALSE(IsMovedForEver(ball));
  // A path still to come, not yet laid out, ends where it goes.
  Sequence().Wait(1).Append(FollowPath(ball, {{1, 1, 0}, {2, 0, 0}}, 1));
  EXPECT_FALSE(IsMovedForEver(ball));
  const std::optional<Vec3> end = PlaceAtTweensEnd(ball);
  ASSERT_TRUE(end);
  EXPECT_LT(Distance(*end, Vec3(2, 0, 0)), 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrThrow) {
  const auto held = std::make_shared<Tween>();  // a cycle, which the leak check watches
  *held = Sequence().Call([held] { held->Kill(); }).Call(Note("killed"));
  Sequence().Call([] { throw ArgumentError("oops"); }).Call(Note("after the error"));
  Tween twice;
  // The callback holds `twice` by reference, so the variable is declared first and outlives the
  // frames in which it runs.
  twice = MoveX(ball, 1, 0.1f).OnComplete([&] {
    notes.push_back("ran");
    // The first run makes two notes together with the error's, and restarts; the second makes
    // three, and so the tween ends.
    if (notes.size() == 2) twice.Restart();
  });
  Advance(1);
  EXPECT_THAT(notes, ElementsAre("after the error", "ran", "ran"));
  // An error thrown by a callback is logged, and its sequence goes on to the next call.
  EXPECT_TRUE(Logged("oops"));
}

TEST_F(TweenTest, OnlyUnscaledTweensPlayDuringAPause) {
  Time::SetScale(0);
  // Even a delay of zero waits for scaled time to pass.
  DelayedCall(0, Note("scaled"));
  DelayedCall(0.5f, Note("unscaled")).SetUnscaled();
  Advance(1);
  EXPECT_THAT(notes, ElementsAre("unscaled"));
}

TEST_F(TweenTest, AnAuthoredTweenPlaysWhenShownAndCanBeReplayed) {
  const auto scene = Build(R"(
/drop: {at: [1, 1], active: false, TweenAnimation: {move: [0, -2], ease: [[0, 0], [0.5, 2], [1, 1]]}}
/idle: {TweenAnimation: {scale: 3, autoPlay: false}})");
  const auto drop = scene->Find("drop")->Get<TweenAnimation>();
  Advance(1);
  drop->Show();
  Advance(0.5);
  // The ease given as points reaches 2 at half time, so the drop is twice its way down: 1 - 2 * 2.
  EXPECT_THAT(drop, At(1, -3));
  Advance(1);
  EXPECT_THAT(drop, At(1, -1));
  drop->Rewind();
  Advance(1);
  // Rewinding puts it back at its start and leaves it there; Restart is what plays it.
  EXPECT_THAT(drop, At(1, 1));
  drop->Restart();
  Advance(1);
  EXPECT_THAT(drop, At(1, -1));
  EXPECT_EQ(scene->Find("idle")->Scale(), Vec3::All(1));

  // The times of the ease's points run backwards here.
  EXPECT_THROW(Build("TweenAnimation: {ease: [[1, 0], [0, 1]]}"), ContentError);
}

TEST_F(TweenTest, AnAuthoredEndlessLoopRestsWhileHiddenAndAnEndingOneGoesOn) {
  const auto scene = Build(R"(
/loop: {TweenAnimation: {move: [2, 0], duration: 2, ease: Linear, loops: -1}}
/drop: {TweenAnimation: {move: [0, -2], duration: 2, ease: Linear}})");
  const auto loop = scene->Find("loop"), drop = scene->Find("drop");
  Advance(0.5);
  loop->Hide();
  drop->Hide();
  Advance(1);
  // The second spent hidden does not count for the endless loop, while the ending one has played
  // 1.5 of its 2 seconds.
  EXPECT_THAT(loop, At(0.5f, 0));
  EXPECT_THAT(drop, At(0, -1.5f));
  loop->Show();
  Advance(0.5);
  EXPECT_THAT(loop, At(1, 0));
  loop->Get<TweenAnimation>()->Pause();
  loop->Hide();
  loop->Show();
  Advance(0.5);
  EXPECT_THAT(loop, At(1, 0)) << "paused by hand, it stays so";
}

}  // namespace
}  // namespace engine
