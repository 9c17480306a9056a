#include "tools/play/outcome_pictures.h"

#include "engine/animation/animator.h"
#include "engine/text/world_text.h"
#include "tests/support/engine_test.h"

namespace pondero::play {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

class OutcomePicturesTest : public EngineTest {
 protected:
  // A stage that counts two taps: the second wins it with a cheer, a tap elsewhere costs tears.
  Ref<Object> _stage = Build(R"(
.ball: &ball {Sprite: {image: content/art/shapes#circle, size: 0.5}}
/Stage1:
  /counter: {WorldText: {text: "0/2"}}
  /cheer: {use: *ball, active: false}
  /tears: {use: *ball, active: false}
  /kid: {Animator: {character: {image: content/art/shapes#circle, size: 0.5}}}
)")
                           ->Find("Stage1");
  Ref<WorldText> _counter = _stage->Find("counter")->Get<WorldText>();
  OutcomePictures _pictures;
  std::optional<StageMarks> _marks;

  // The stage as it begins again, and a new attempt at it.
  void Begin(int tag) {
    _counter->SetText("0/2");
    _stage->Find("kid")->Get<Animator>()->state.clear();
    _stage->Find("cheer")->Hide();
    _stage->Find("tears")->Hide();
    _marks.emplace(_stage);
    _pictures.Begin(tag, _marks->AtStart());
  }
  void Look(size_t line) { _pictures.Add(_marks->Look(), line); }
  void Count(std::string text, size_t line) {
    _counter->SetText(std::move(text));
    Look(line);
  }
  void Show(std::string_view name, size_t line) {
    _stage->Find(name)->Show();
    Look(line);
  }
  void Win(size_t line) {
    Count("2/2", line);
    Show("cheer", line);
    _pictures.Decide(true, line);
  }
  void Lose(size_t line) {
    Show("tears", line);
    _pictures.Decide(false, line);
  }
};

TEST_F(OutcomePicturesTest, NamesWhatAnAttemptShowsAfterItsReportThatLeadsUpToTheOtherOutcome) {
  Begin(0);  // a tap, then a tap elsewhere
  Count("1/2", 0);
  Lose(1);
  Begin(1);  // won, then a late tap elsewhere still cries
  Count("1/2", 0);
  Win(1);
  Show("tears", 2);
  Begin(2);  // won as it should be
  Count("1/2", 0);
  Win(1);
  Begin(3);  // lost, then a late tap still counts to the end; the first count is no outcome's
  Lose(0);
  Count("1/2", 1);
  Count("2/2", 2);
  Begin(4);  // won, with the cheer shown again after the report
  Count("1/2", 0);
  Win(1);
  _stage->Find("cheer")->Hide();
  Show("cheer", 2);
  EXPECT_THAT(
      _pictures.Judge(),
      ElementsAre(AllOf(Field(&OutcomePictures::Amiss::tag, 1),
                        Field(&OutcomePictures::Amiss::what,
                              HasSubstr("after its success, Stage1/tears shows"))),
                  AllOf(Field(&OutcomePictures::Amiss::tag, 3),
                        Field(&OutcomePictures::Amiss::what,
                              HasSubstr("after its mistake, Stage1/counter reads \"2/2\"")))));
}

TEST_F(OutcomePicturesTest, NamesAStateThatEverySuccessPlaysAfterItsReportButNotAThing) {
  const auto cry = [&](size_t line) {
    _stage->Find("kid")->Get<Animator>()->state = "KidCries";
    Look(line);
  };
  Begin(0);
  cry(0);
  Lose(0);
  Count("done", 1);
  for (int tag = 1; tag < 3; ++tag) {
    Begin(tag);
    Win(0);
    // The tears fall for both, before a mistake and after a success, as a branch that the last
    // gesture pushes out does; the kid cries only on the way to a mistake.
    Show("tears", 1);
    cry(1);
    Count("done", 1);
  }
  EXPECT_THAT(_pictures.Judge(),
              ElementsAre(AllOf(Field(&OutcomePictures::Amiss::tag, 1),
                                Field(&OutcomePictures::Amiss::what,
                                      HasSubstr("after its success, Stage1/kid plays KidCries")))));
}

TEST_F(OutcomePicturesTest, LetsPassAStateThatTheCharacterLeavesAgainBeforeThePicture) {
  const auto play = [&](std::string state, size_t line) {
    _stage->Find("kid")->Get<Animator>()->state = std::move(state);
    Look(line);
  };
  Begin(0);  // the kid charges the crowd on the way to a mistake
  play("KidCharges", 0);
  Lose(0);
  Begin(1);  // won, the kid charges the cape and runs on through it
  Win(0);
  play("KidCharges", 1);
  play("KidRuns", 1);
  Begin(2);  // won, and left charging
  Win(0);
  play("KidCharges", 1);
  EXPECT_THAT(
      _pictures.Judge(),
      ElementsAre(AllOf(Field(&OutcomePictures::Amiss::tag, 2),
                        Field(&OutcomePictures::Amiss::what,
                              HasSubstr("after its success, Stage1/kid plays KidCharges")))));
}

TEST(DecidingLineTest, IsTheLastGestureAtOrBeforeTheReport) {
  const std::vector<std::string> lines{"press cloud", "move 1,1 0.3", "release", "wait 2",
                                       "expect complete"};
  EXPECT_EQ(DecidingLine(lines, 4), 2U);
  EXPECT_EQ(DecidingLine(lines, 1), 1U);
  EXPECT_EQ(DecidingLine(lines, 9), 2U);
  EXPECT_EQ(DecidingLine({"wait 1"}, 0), 0U);
}

}  // namespace
}  // namespace pondero::play
