#include "engine/video/video_module.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/base/paths.h"
#include "engine/video/ffmpeg_decoder.h"
#include "tests/support/resident_code.h"

namespace engine {
namespace {

// The clip's frames, as a hash of their pixels, and how many there are.
std::pair<uint64_t, int> Decode() {
  FfmpegDecoder decoder;
  decoder.Open(AssetPath("cinematics/Videos/night_sky.mp4"));
  uint64_t hash = 14695981039346656037ull;
  int frames = 0;
  while (std::optional<VideoFrame> frame = decoder.Next()) {
    const Bitmap& pixels = frame->pixels;
    const size_t count = static_cast<size_t>(pixels.Width()) * static_cast<size_t>(pixels.Height());
    for (size_t i = 0; i < count; ++i) hash = (hash ^ pixels.Pixels()[i]) * 1099511628211ull;
    ++frames;
  }
  EXPECT_GT(ResidentCodeKiB("libavcodec"), 0) << "as it decodes";
  return {hash, frames};
}

// A clip's decoder gives back, as it closes, the pages of the libraries' code that it ran, and the
// next clip runs them again from the files: its frames come out the same.
TEST(VideoModuleTest, ClosedDecoderGivesBackItsLibrariesCode) {
  const std::pair<uint64_t, int> first = Decode();
  ASSERT_GT(first.second, 0);
  EXPECT_EQ(ResidentCodeKiB("libavcodec"), 0);
  EXPECT_EQ(Decode(), first);
  EXPECT_EQ(ResidentCodeKiB("libavcodec"), 0);
}

}  // namespace
}  // namespace engine
