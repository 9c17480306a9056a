/*
 * Tests the coroutine helpers, the main-thread dispatcher, the memory clean-up and the SDK
 * singleton, stepping frames by hand. The coroutine tests share one string: Note makes callbacks
 * that append a mark, Trace appends a dot for each frame, and FromFrame counts those dots to make
 * a condition true from a given frame on. An expected text such as "..a." thus tells in which
 * frame a callback ran.
 */
#include <thread>

#include "engine/assets/picture.h"
#include "engine/audio/audio_device.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/libs/tasks/coroutine_manager.h"
#include "game/libs/tasks/memory_cleaner.h"
#include "game/libs/tasks/sdk_singleton_behaviour.h"
#include "game/libs/tasks/tarvo_util.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using Routines = CoroutineManager;

class TasksTest : public EngineTest {
 protected:
  auto Note(char mark) {
    return [this, mark] { _trace += mark; };
  }

  // What happens in the start call and in each frame after it, with a dot for every new frame.
  std::string Trace(Routine routine, int frames) {
    _trace.clear();
    StartCoroutine(std::move(routine));
    for (int frame = 0; frame < frames; ++frame) {
      _trace += '.';
      Step();
    }
    return _trace;
  }

  Routines::Condition FromFrame(int frame) {
    return [this, frame] { return std::ranges::count(_trace, '.') >= frame; };
  }

  // Passed as the time source where a test wants each frame to last one second, so that durations
  // count frames.
  static float Second() { return 1; }

  std::string _trace;
};

TEST_F(TasksTest, RoutinesActAndCompleteOnTheRightFrames) {
  const auto act = Note('a'), done = Note('!');
  // A delay of zero seconds still waits for the next frame, while a delay of zero frames acts
  // within the start call.
  EXPECT_EQ(Trace(Routines::RunDelayedCoroutine(0, act), 2), ".a.");
  // The condition cuts the delay of 9 short; here it holds from the start.
  EXPECT_EQ(Trace(Routines::RunDelayedCoroutine(9, act, FromFrame(0)), 1), "a.");
  EXPECT_EQ(Trace(Routines::RunDelayedInFramesCoroutine(act, 0), 1), "a.");
  EXPECT_EQ(Trace(Routines::RunDelayedInFramesCoroutine(act, 2), 3), "..a.");
  EXPECT_EQ(Trace(Routines::RunInEveryUpdateForAWhileCoroutine(2, act, done, {}, Second), 3),
            "a.a.!.");
  // Interrupted in frame 1, this routine ends without calling done. The endless one below does
  // call it when its condition ends it.
  EXPECT_EQ(Trace(Routines::RunInEveryUpdateForAWhileCoroutine(9, act, done, FromFrame(1)), 2),
            "a..");
  EXPECT_EQ(Trace(Routines::RunForeverInEveryUpdateCoroutine(act, done, FromFrame(2)), 3),
            "a.a.!.");
  // The delay of 1 puts the first action in frame 1, the period of 3 the second in frame 4, and
  // the duration of 6 the end in frame 7.
  EXPECT_EQ(Trace(Routines::RunPeriodicallyForAWhileCoroutine(6, 3, act, 1, done, {}, Second), 8),
            ".a...a...!.");
  // The condition ends the wait for the next period, so the action runs once more in frame 1
  // instead of frame 3, and done is skipped.
  EXPECT_EQ(
      Trace(Routines::RunPeriodicallyForAWhileCoroutine(9, 3, act, 0, done, FromFrame(1), Second),
            3),
      "a.a..");
}

TEST_F(TasksTest, LerpEndsOnExactlyOneUnlessInterrupted) {
  std::vector<float> values;
  const auto keep = [&](float value) { values.push_back(value); };
  // Frame 3 would give 3 / 2.5 = 1.2, which is held at 1.
  EXPECT_EQ(Trace(Routines::LerpCoroutine(keep, Note('!'), {}, Second, 2.5), 4), "...!.");
  EXPECT_THAT(std::exchange(values, {}), ElementsAre(0, 0.4f, 0.8f, 1));
  // An interrupted lerp calls done as well, but does not report the final 1.
  EXPECT_EQ(Trace(Routines::LerpCoroutine(keep, Note('!'), FromFrame(1), Second, 5), 2), ".!.");
  EXPECT_THAT(values, ElementsAre(0));
}

TEST_F(TasksTest, TheDispatcherKeepsOrderPastAFailure) {
  // The action queued from within goes to the back, behind the one from the thread, and still runs
  // in the same step.
  ThreadDispatcher::AddAction([this] { ThreadDispatcher::AddAction(Note('b')); });
  std::jthread([this] { ThreadDispatcher::AddAction(Note('a')); }).join();
  Step();
  EXPECT_EQ(_trace, "ab");

  ThreadDispatcher::AddAction([] { throw Error("broken callback"); });
  ThreadDispatcher::AddAction(Note('c'));
  Step();
  // The exception ended the work of that step, but "c" stayed in the queue for the next one.
  EXPECT_EQ(_trace, "ab");
  Step();
  EXPECT_EQ(_trace, "abc");
  EXPECT_TRUE(Logged("broken callback"));
}

TEST_F(TasksTest, ACallbackFromAnotherThreadCompletesOnTheMainOne) {
  const Task<int> task = TarvoUtil::ConvertToTaskOnMainThread<int>([](auto callback) {
    std::jthread([callback = std::move(callback)] {
      callback(1);
      callback(2);
    }).join();
  });
  // Both callbacks have run by now, as the thread was joined, yet the result waits for the main
  // thread. The second value is ignored.
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(Await(task), 1);
}

TEST_F(TasksTest, ACleanUpLetsGoOfOnlyThePicturesThatNothingHoldsAndOfIdleSounds) {
  struct Speaker : IAudioDevice {
    void DropIdleSounds() override { ++drops; }
    int drops = 0;
  };
  const Speaker& speaker = Wire<IAudioDevice, Speaker>();
  const Picture kept = Picture::Load("content/ui/paper#squares");
  const std::weak_ptr dropped = Picture::Load("content/ui/frames#button_green").Source();
  // Two requests before the same frame make one clean-up, as the single drop below shows.
  MemoryCleaner::CleanUp();
  MemoryCleaner::CleanUp();
  Step();
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Picture::Load("content/ui/paper#squares"), kept);
  EXPECT_EQ(speaker.drops, 1);
}

struct Bootstrap : tarvo::SingletonBehaviour<Bootstrap> {};

TEST_F(TasksTest, TheFirstSdkSingletonOutlivesItsSceneAndItsRivals) {
  const Ref<Object> scene = CreateScene("Splash");
  const Ref<Bootstrap> first = Object::Create("first", scene)->Add<Bootstrap>();
  const Ref<Bootstrap> second = Object::Create("second")->Add<Bootstrap>();
  Destroy(scene);
  Step();
  EXPECT_TRUE(first && first == Bootstrap::Instance());
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace pondero
