#include "engine/video/video_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/base/paths.h"
#include "engine/video/ffmpeg_decoder.h"

namespace engine {
namespace {

// KiB of the code of the mapped library whose file name holds `name` that lie in this process, or
// -1 if no such library is mapped.
int ResidentCodeKiB(const std::string& name) {
  std::ifstream maps("/proc/self/smaps");
  int resident = -1;
  bool isCode = false;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, path;
    fields >> range >> permissions >> offset >> device >> inode >> path;
    if (range.find('-') != std::string::npos && !range.ends_with(':')) {
      isCode = permissions == "r-xp" && path.find(name) != std::string::npos;
      if (isCode && resident < 0) resident = 0;
    } else if (isCode && range == "Rss:") {
      resident += std::stoi(permissions);
    }
  }
  return resident;
}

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
