#include "engine/video/video_player.h"

#include <chrono>
#include <thread>

#include "engine/assets/picture_source.h"
#include "engine/base/paths.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class VideoPlayerTest : public EngineTest {
 protected:
  // Prepares one of the game's own clips, and plays its first second.
  void PlayTheStart() {
    player.Prepare(AssetPath("cinematics/Videos/night_sky.mp4"));
    for (int i = 0; i < 500 && !player.IsPrepared(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(player.IsPrepared()) << player.Error().value_or("not ready");
    player.Play();
    for (int frame = 0; frame < 60; ++frame) player.Advance(1.0 / 60);
  }

  VideoPlayer player;
};

// Closed, the player holds no frame, so that the picture's pixels and texture go with the last
// picture shown: a clip's last frame stayed in memory, with its texture, for the rest of the run.
TEST_F(VideoPlayerTest, ClosedItLetsGoOfItsFrames) {
  PlayTheStart();
  Picture shown = player.Frame({1, 1});
  ASSERT_TRUE(shown);
  const std::weak_ptr<const PixelStream> stream = shown.Source()->Stream();
  ASSERT_FALSE(stream.expired());

  player.Close();
  EXPECT_FALSE(player.Frame({1, 1}));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(stream.expired()) << "the picture shown still holds it";
  shown = {};
  EXPECT_TRUE(stream.expired());

  // It prepares again after that.
  PlayTheStart();
  EXPECT_TRUE(player.Frame({1, 1}));
}

}  // namespace
}  // namespace engine
