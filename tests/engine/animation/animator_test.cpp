/*
 * Plays states on a built character and checks the time they take, the pose and pictures they
 * give, and the errors that bad content raises. Man() builds an animator from inline YAML, Play()
 * or the state field picks a state, and Advance() moves the clock before a test reads bones,
 * bounds or finish events. Pictures() goes round the clock and asks a Puppet directly. The tests
 * on files write a cast, states, art and a scene into the data folder and load them from there.
 */
#include "engine/animation/animator.h"

#include <fstream>
#include <map>

#include "engine/animation/puppet.h"
#include "engine/animation/wardrobe.h"
#include "engine/assets/unused_assets.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class AnimatorTest : public EngineTest {
 protected:
  // The states are pasted between braces on the first line of the YAML, so a line break inside
  // them shifts the line that an error names. An empty string gives a character without states of
  // its own.
  Ref<Animator> Man(std::string_view states) {
    return Build(fmt::format("Animator: {{character: man, states: {{{}}}}}", states))
        ->Get<Animator>();
  }

  // Names the pictures that a state draws at time 0. The state must be in the animator's own map,
  // as at() throws for others, and nothing needs to be played first.
  static std::vector<std::string> Pictures(const Animator& animator, const std::string& state) {
    const Puppet puppet(animator.character, animator.states.at(state));
    std::vector<std::string> names;
    puppet.ForEachQuad(puppet.PosesAt(0), 0,
                       [&](Quad quad) { names.emplace_back(quad.picture.Name()); });
    return names;
  }
};

TEST_F(AnimatorTest, AStateFinishesOnceAtItsSpeedAndHandsOver) {
  const auto man = Man("Burned: {motion: stagger, length: 1.2, then: Sad}, Sad: {motion: sulk}");
  std::vector<std::string> finished;
  man->onFinished.Subscribe([&](const std::string& name) { finished.push_back(name); });
  man->speed = 2;
  // From its start the state would take 1.2 / 2 = 0.6 seconds. The second argument begins it part
  // way in, so it ends between 0.25 and 0.35 seconds.
  man->Play("Burned", 0.5f);
  Advance(0.25);
  EXPECT_EQ(man->state, "Burned");
  Advance(0.1);
  EXPECT_EQ(man->state, "Sad");
  Advance(5);
  // Sad has no successor and stays the state, yet it reports its end once in the five seconds.
  EXPECT_THAT(finished, testing::ElementsAre("Burned", "Sad"));
}

TEST_F(AnimatorTest, AStateNamedWithoutPlayFinishesWithoutHandingOver) {
  const auto man = Man("Burned: {motion: stagger, length: 1.2, then: Sad}, Sad: {motion: sulk}");
  std::vector<std::string> finished;
  man->onFinished.Subscribe([&](const std::string& name) { finished.push_back(name); });
  man->Play("Burned");
  Advance(0.1);
  // Setting the field bypasses Play(), even with a name that no state has. What is under way runs
  // out, is reported under the new name, and Burned's "then" is not followed.
  man->state = "Gone";
  Advance(2);
  EXPECT_EQ(man->state, "Gone");
  EXPECT_THAT(finished, testing::ElementsAre("Gone"));
}

TEST_F(AnimatorTest, AMotionThatPlaysOnceIsStretchedAndHeld) {
  const auto man = Man("Rise: {loop: false, ease: linear, length: 2, keys: {root.y: [0, 4]}}");
  man->Play("Rise");
  // A quarter of the two seconds has passed, so the linear move from 0 to 4 stands at 1.
  Advance(0.5);
  EXPECT_NEAR(man->BonePlace("root").origin.y, 1, 0.05);
  // Freezing stops the clock without losing the place: a second later the bone is still at 1.
  man->frozen = true;
  Advance(1);
  EXPECT_NEAR(man->BonePlace("root").origin.y, 1, 0.05);
  man->frozen = false;
  // Far past the end the last key is held at exactly 4 instead of starting over.
  Advance(5);
  EXPECT_FLOAT_EQ(man->BonePlace("root").origin.y, 4);
  man->Hide();
  EXPECT_EQ(man->Progress(), 0);
}

TEST_F(AnimatorTest, KeysAddedToAMotionThatPlaysOncePlayOnceWithItUnlessToldToLoop) {
  const auto man =
      Man("Falls: {motion: fall, period: 1, ease: linear, keys: {root.y: [0, 4]}},"
          "Rocks: {motion: fall, period: 1, ease: linear, loop: true, keys: {root.y: [0, 4]}}");
  man->Play("Falls");
  // One and a half periods. Falls has stopped on its last key, 4, while Rocks is halfway through
  // its second round, near 2.
  Advance(1.5);
  EXPECT_FLOAT_EQ(man->BonePlace("root").origin.y, 4);
  man->Play("Rocks");
  Advance(1.5);
  EXPECT_LT(man->BonePlace("root").origin.y, 3);
}

TEST_F(AnimatorTest, AStatesOwnFaceReplacesItsMotionsTearsAndAll) {
  // Both states share one motion. Fake names its own face, which takes the tears away as well, and
  // "none" removes the hair altogether.
  const auto man = Man("Cry: {motion: cry}, Fake: {motion: cry, face: smug, parts: {hair: none}}");
  EXPECT_THAT(Pictures(*man, "Cry"), testing::IsSupersetOf({"tearStreams", "hairShort"}));
  EXPECT_THAT(Pictures(*man, "Fake"),
              testing::AllOf(Contains("mouthSmirk"), Not(Contains("tearStreams")),
                             Not(Contains("hairShort"))));
}

// A part of several pages turns them as time goes; one of a single page is the same picture, at
// the same rect, whichever way it is drawn.
TEST_F(AnimatorTest, APartShowsThePageOfTheMoment) {
  // The hair shows hairShort for 0.25 seconds, then mouthSmirk. The second page names no time and
  // does not take over the first one's: by 0.45 seconds hairShort is back, which two pages of 0.25
  // would not allow.
  const auto man =
      Man("Still: {length: 1}, Flicker: {parts: {hair: [hairShort 0.25, mouthSmirk]}}");
  const auto quadsAt = [&](const std::string& state, float time) {
    const Puppet puppet(man->character, man->states.at(state));
    std::map<std::string, Box> rects;
    // The pose is held at time 0, so that a difference between two calls comes from the page and
    // not from the motion.
    puppet.ForEachQuad(puppet.PosesAt(0), time,
                       [&](Quad quad) { rects.emplace(quad.picture.Name(), quad.rect); });
    return rects;
  };
  const auto still = quadsAt("Still", 0);
  ASSERT_TRUE(still.contains("hairShort"));
  EXPECT_EQ(quadsAt("Flicker", 0).at("hairShort"), still.at("hairShort"));
  EXPECT_EQ(quadsAt("Flicker", 0.3f).count("hairShort"), 0);
  EXPECT_EQ(quadsAt("Flicker", 0.3f).count("mouthSmirk"), 1);
  EXPECT_EQ(quadsAt("Flicker", 0.45f).count("hairShort"), 1);
}

TEST_F(AnimatorTest, APinnedObjectFollowsItsBoneThroughAFlip) {
  const auto scene =
      Build("Animator: {character: man, state: point, flipX: true}\n/cup: {BonePin: handR}");
  // The cup gets its place from the bone during a frame, so one must pass before its position is
  // read.
  Step();
  // The flip mirrors the pointing hand to the negative side, and the cup must go there with it.
  EXPECT_LT(scene->Find("cup")->Position().x, -0.8);
  EXPECT_GT(scene->Find("cup")->Position().y, 1.2);
}

// The head is what shows on the skull and the face it carries: where the face bone is, the top of
// one who stands, and the left end of one who lies down. All the bones together are the whole body.
TEST_F(AnimatorTest, TheBoundsOfABoneHoldWhatItCarriesWhicheverWayItLies) {
  const auto man = Man("Lie: {motion: lie}, Stand: {motion: sulk}");
  const auto headOf = [&](const char* state) {
    man->Play(state);
    Advance(0.5);
    const Box head = man->BoneBounds("skull"), body = man->LocalBounds(),
              all = man->BoneBounds("root");
    EXPECT_TRUE(head.Contains(man->BonePlace("face").origin.XY())) << state;
    // Both corner distances are lengths, so a sum near 0 means that the two boxes are the same.
    EXPECT_NEAR((all.min - body.min).Length() + (all.max - body.max).Length(), 0, 1e-4f) << state;
    return std::pair(head, body);
  };
  const auto [standing, standingBody] = headOf("Stand");
  EXPECT_NEAR(standing.max.y, standingBody.max.y, 1e-4f);
  // Sharing an edge with the body is not enough, since the whole body would do so too. The size
  // limit shows that the box holds just the upper part.
  EXPECT_LT(standing.Height(), standingBody.Height() * 0.6f);
  EXPECT_GT(standing.min.y, man->BonePlace("hips").origin.y + 0.3f);
  const auto [lying, lyingBody] = headOf("Lie");
  EXPECT_NEAR(lying.min.x, lyingBody.min.x, 1e-4f);
  EXPECT_LT(lying.Width(), lyingBody.Width() * 0.6f);
  EXPECT_THROW(man->BoneBounds("tail"), ArgumentError);
}

TEST_F(AnimatorTest, ASceneFindsTheCastAndTheStatesBesideIt) {
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // scene is loaded.
  std::ofstream(DataPath("cast.yaml")) << "boris: {base: man, scale: 2}";
  std::ofstream(DataPath("states.yaml")) << "Idle: {length: 3}\nHit: {length: 4}";
  std::ofstream(DataPath("scene.yaml"))
      << "Animator: {character: boris, state: Idle, states: {Hit: {length: 5}}}";
  const auto boris = LoadScene(DataPath("scene.yaml"))->Get<Animator>();
  EXPECT_GT(boris->LocalBounds().Height(), 5);
  // Idle comes from states.yaml. Hit is in both places, and the scene's own length of 5 wins over
  // the file's 4.
  EXPECT_EQ(boris->Length(), 3);
  boris->Play("Hit");
  EXPECT_EQ(boris->Length(), 5);
}

TEST_F(AnimatorTest, AFoldersCastAndArtGoWithTheLastCharacterReadFromIt) {
  std::ofstream(DataPath("art.svg")) << "<svg><circle id='mop' r='40' class='red'/></svg>";
  std::ofstream(DataPath("cast.yaml")) << "leafy: {base: man, parts: {hair: mop}}";
  std::ofstream(DataPath("scene.yaml"))
      << "Animator: {character: leafy, states: {Still: {length: 1}}}";
  const Ref<Object> scene = LoadScene(DataPath("scene.yaml"));
  // A weak pointer watches the picture without keeping it alive; the loaded scene's character is
  // what holds it.
  const std::weak_ptr mop = Picture::Load("mop", DataRoot()).Source();
  UnloadUnusedAssets();
  EXPECT_FALSE(mop.expired());
  Destroy(scene);
  // A frame has to pass after Destroy() before the unloading, so that the character has let go of
  // its art.
  Step();
  UnloadUnusedAssets();
  EXPECT_TRUE(mop.expired());
  // Loading the scene again must read the folder's cast and art afresh.
  EXPECT_THAT(Pictures(*LoadScene(DataPath("scene.yaml"))->Get<Animator>(), "Still"),
              Contains("mop"));
}

TEST_F(AnimatorTest, AnUnknownStateIsReportedAndChangesNothing) {
  const auto man = Man("");
  // No states were given, so "walk" is found among the shared ones.
  man->Play("walk");
  man->Play("Moonwalk");
  EXPECT_TRUE(Logged("no state 'Moonwalk'"));
  EXPECT_EQ(man->state, "walk");
}

TEST_F(AnimatorTest, MalformedStatesAndRigsNameTheirLine) {
  for (const char* state :
       {"{motion: nope}", "{face: nope}", "{overlay: [soot, nope]}", "{length: 0}", "{nope: 1}",
        "{keys: {nope: 1}}", "{keys: {head.nope: 1}}", "{keys: {head: []}}", "{keys: {'': 1}}",
        "{parts: {hair: nope}}", "{parts: {eyes: eyesOpen 0}}", "{colors: {shirt: nope}}",
        "{hold: {at: 1}}", "{then: nope}", "walk"}) {
    EXPECT_THAT([&] { Man(fmt::format("\n  Bad: {}", state)); },
                ThrowsMessage<ContentError>(HasSubstr(":2: ")))
        << state;
  }
  EXPECT_THAT([] { Rig::ReadSkeleton(ParseYaml("bones:\n  a: {parent: a}", "rigs.yaml")); },
              ThrowsMessage<ContentError>(HasSubstr("rigs.yaml:2")));
}

TEST_F(AnimatorTest, EveryCharacterStaysInOnePieceInEveryMotion) {
  const auto man = Man("");
  for (const auto& [name, character] : Global<Wardrobe>().SharedCast()) {
    // The character is swapped on the same animator, so the pose has to be worked out anew for the
    // next one.
    man->character = character;
    for (const auto& motion : Global<Wardrobe>().Shared().motions) {
      man->Play(motion.first, 0.4f);
      // A limb that came loose would stretch the box. Its diagonal is read straight after Play(),
      // with no frame between.
      EXPECT_LT(man->LocalBounds().Size().Length(), 7) << name << " " << motion.first;
    }
  }
}

}  // namespace
}  // namespace engine
