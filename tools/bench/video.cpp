#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/painter.h"
#include "engine/render/sdl_handles.h"
#include "engine/video/video_player.h"
#include "tools/bench/benchmarks.h"
#include "tools/bench/figure.h"

namespace bench {

// The clip plays at 60 frames a second of real time, as in the game. What is counted is the main
// thread's CPU time: taking the frame that is due, and sending a new one to a streaming texture of
// SDL's software renderer. The decoding runs on its own thread, and is not counted.
bool Video(const std::filesystem::path& file) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* gpu = SDL_CreateSoftwareRenderer(target);
  if (!gpu) return false;
  engine::VideoPlayer player;
  player.Prepare(file);
  while (!player.IsPrepared()) {
    if (const std::optional<std::string> error = player.Error()) {
      fmt::print(stderr, "pondero-bench: {}\n", *error);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The player's frames come with red and blue swapped, as the game's window takes them.
  SDL_Texture* texture = SDL_CreateTexture(gpu, engine::kUploadFormat, SDL_TEXTUREACCESS_STREAMING,
                                           player.Width(), player.Height());
  player.Play();
  double total = 0, worst = 0;
  int frames = 0;
  engine::Picture shown;
  auto next = std::chrono::steady_clock::now();
  while (player.IsPlaying()) {
    next += std::chrono::microseconds(16'667);
    std::this_thread::sleep_until(next);
    const double start = engine::ThreadMilliseconds();
    player.Advance(1.0 / 60);
    const engine::Picture frame = player.Frame({1, 1});
    if (frame && frame != shown) {
      const engine::Bitmap& pixels = frame.Source()->Stream()->Pixels();
      SDL_UpdateTexture(texture, nullptr, pixels.Pixels(), pixels.Pitch());
      shown = frame;
    }
    const double spent = engine::ThreadMilliseconds() - start;
    total += spent;
    worst = std::max(worst, spent);
    ++frames;
  }
  fmt::print("video {}: {} frames, {} ms of the main thread a frame on average, {} ms at most\n",
             file.filename().string(), frames, Figure(total / std::max(frames, 1)), Figure(worst));
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(gpu);
  SDL_FreeSurface(target);
  return frames > 0;
}

}  // namespace bench
