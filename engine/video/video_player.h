#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/assets/pixel_stream.h"
#include "engine/async/worker.h"
#include "engine/video/video_decoder.h"

namespace engine {

// Plays a video file into a picture. Frames are decoded on a thread of their own, a few ahead;
// the main thread only takes the frame that is due and hands it to the GPU. It runs on the time
// it is given, so a driven clock plays the same frames every time, and a driven clock stands
// still while the first frame is decoded, however busy the machine is.
class VideoPlayer {
 public:
  using DecoderMaker = std::function<std::unique_ptr<VideoDecoder>()>;

  // Frames decoded ahead, at most: each is a whole bitmap, 2 MiB at the size of the window, and
  // two keep a clip of 24 frames a second fed through a hiccup of 80 ms.
  static constexpr size_t kFramesAhead = 2;
  // How long the main thread waits at most for a frame that is late, as under a driven clock.
  static constexpr double kMostWaitSeconds = 0.25;
  // How long the last frame stays up: a clip that stops short, as a cut-off file does, ends there.
  static constexpr double kLastFrameSeconds = 1.0 / 24;
  // A decoder that gets no further for so long, in real seconds, has stalled: its clip fails.
  static constexpr double kStallSeconds = 5;

  VideoPlayer() = default;
  ~VideoPlayer() { Stop(); }
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Another decoder than the settings name, as for a test.
  void UseDecoder(DecoderMaker make) { _makeDecoder = std::move(make); }
  // Opens the file and decodes its first frame elsewhere; a new call stops what went before.
  void Prepare(std::filesystem::path file, double stallSeconds = kStallSeconds);
  bool IsPrepared();
  // Why the preparation or the playing failed, once it has.
  std::optional<std::string> Error();
  // Whether it failed as its decoder got no further, rather than on a fault of the clip.
  bool IsStalled();
  void Play();
  bool IsPlaying() const { return _playing; }
  void Stop();
  // Stops, and lets go of the frames and of the picture shown, whose texture then goes too.
  void Close();
  // Moves the clip on by so many seconds while it plays.
  void Advance(double seconds);

  int Width() const { return _width; }
  int Height() const { return _height; }
  double Duration() const { return _duration; }
  // The frame shown now, `size` world units large; empty before the first frame.
  Picture Frame(Vec2 size);

 private:
  // Closes the decoder as it ends, on its own thread.
  void Decode(std::stop_token stop, std::unique_ptr<VideoDecoder> decoder,
              std::filesystem::path file);
  // Until the first frame, an error or a stall, as the work that a driven clock waits for.
  void Watch(std::stop_token stop, BackgroundWork work, double stallSeconds);
  // Takes the frames that are due by now; false when the clip has ended.
  bool TakeDueFrames();

  DecoderMaker _makeDecoder = MakeVideoDecoder;
  std::jthread _thread, _watch;
  std::mutex _mutex;
  std::condition_variable_any _changed;
  std::deque<VideoFrame> _frames;  // Under _mutex, as are the five below.
  bool _opened = false, _ended = false, _stalled = false;
  double _lastFrameTime = 0;  // Of the last frame decoded.
  std::chrono::steady_clock::time_point _lastProgress;
  std::optional<std::string> _error;

  int _width = 0, _height = 0;
  double _duration = 0;
  bool _prepared = false, _playing = false;
  double _time = 0;
  std::shared_ptr<PixelStream> _stream;
  Picture _picture;
  uint64_t _pictureSerial = 0;
  Vec2 _pictureSize;
};

}  // namespace engine
