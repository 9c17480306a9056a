/*
 * Runs a clip over three threads: one decodes into a short queue, one watches for a stall until
 * the first frame, and the main thread takes frames out as they fall due. Prepare starts the other
 * two, IsPrepared puts up the first frame, Play lets Advance move the clip's time, and Stop joins
 * both threads. The queue, the error and how far decoding has got are shared under _mutex, and
 * _changed wakes those who wait on them.
 */
#include "engine/video/video_player.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/async/threads.h"

namespace engine {

void VideoPlayer::Prepare(std::filesystem::path file, double stallSeconds) {
  // Both old threads must have ended before the reset, or the old decoder could still queue a
  // frame of the last clip.
  Stop();
  {
    const std::scoped_lock lock(_mutex);
    _frames.clear();
    _opened = _ended = _stalled = false;
    _lastFrameTime = 0;
    // The watch measures from here, so the time spent opening the file counts toward the limit.
    _lastProgress = std::chrono::steady_clock::now();
    _error.reset();
  }
  _prepared = false;
  _time = 0;
  _stream = std::make_shared<PixelStream>();
  _picture = {};
  // The decoder is made here, as making it may read the settings, which only the main thread may.
  _thread = StartThread("video decoder",
                        [this, file, decoder = _makeDecoder()](std::stop_token stop) mutable {
                          Decode(stop, std::move(decoder), file);
                        });
  _watch =
      StartThread("video watch", [this, work = BackgroundWork(), stallSeconds](
                                     std::stop_token stop) { Watch(stop, work, stallSeconds); });
}

void VideoPlayer::Watch(std::stop_token stop, BackgroundWork work, double stallSeconds) {
  const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(stallSeconds));
  std::unique_lock lock(_mutex);
  for (;;) {
    const auto givenUpAt = _lastProgress + limit;
    if (_changed.wait_until(lock, stop, givenUpAt, [&] { return _opened || _error.has_value(); }))
      break;
    if (stop.stop_requested()) break;
    // Progress may have moved the limit during the wait: with 5 s, a file opened after 3 s has
    // until 8 s.
    if (std::chrono::steady_clock::now() < _lastProgress + limit) continue;
    _stalled = true;
    _error = fmt::format("The video decoder got no further for {} s.", stallSeconds);
    break;
  }
  lock.unlock();
  _changed.notify_all();
  work.Finish({});
}

void VideoPlayer::Decode(std::stop_token stop, std::unique_ptr<VideoDecoder> decoder,
                         std::filesystem::path file) {
  try {
    decoder->Open(file);
    {
      const std::scoped_lock lock(_mutex);
      // Set before the first frame sets _opened, so once IsPrepared has returned true the getters
      // can read these without the lock.
      _width = decoder->Width();
      _height = decoder->Height();
      _duration = decoder->Duration();
      _lastProgress = std::chrono::steady_clock::now();
    }
    while (!stop.stop_requested()) {
      std::optional<VideoFrame> frame = decoder->Next();
      // Here rather than in the GPU's driver, which would reorder the pixels one by one on the
      // main thread, in the frame that shows them.
      if (frame) SwapRedAndBlue(frame->pixels);
      std::unique_lock lock(_mutex);
      if (!frame) {
        // Unwinding releases `lock` before the handler below takes the mutex again.
        if (!_opened) throw VideoError("The video has no frames");
        _ended = true;
        break;
      }
      // The watch has already failed the clip, so a frame that comes this late is dropped and
      // _opened stays false.
      if (_stalled) break;
      _opened = true;
      _lastFrameTime = frame->time;
      _lastProgress = std::chrono::steady_clock::now();
      _frames.push_back(std::move(*frame));
      _changed.notify_all();
      _changed.wait(lock, stop, [&] { return _frames.size() < kFramesAhead; });
    }
  } catch (const std::exception& error) {
    const std::scoped_lock lock(_mutex);
    // The first error stands: a decoder that fails after a stall does not replace the stall's
    // message.
    if (!_error) _error = error.what();
  }
  _changed.notify_all();
}

bool VideoPlayer::IsPrepared() {
  if (_prepared) return true;
  const std::scoped_lock lock(_mutex);
  if (_error || !_opened) return false;
  _prepared = true;
  // The first frame shows while it waits to play.
  _stream->Replace(std::move(_frames.front().pixels), true);
  _frames.pop_front();
  _changed.notify_all();
  return true;
}

std::optional<std::string> VideoPlayer::Error() {
  const std::scoped_lock lock(_mutex);
  return _error;
}

bool VideoPlayer::IsStalled() {
  const std::scoped_lock lock(_mutex);
  return _stalled;
}

void VideoPlayer::Play() {
  // A call that comes before the first frame is ready is not remembered; the caller has to make it
  // again.
  if (!IsPrepared()) return;
  _playing = true;
}

void VideoPlayer::Stop() {
  _playing = false;
  for (std::jthread* thread : {&_watch, &_thread}) {
    if (!thread->joinable()) continue;
    thread->request_stop();
    _changed.notify_all();
    thread->join();
  }
}

void VideoPlayer::Close() {
  // The decoder's thread must be gone first, or it could refill the queue after it is cleared.
  Stop();
  {
    const std::scoped_lock lock(_mutex);
    _frames.clear();
  }
  _prepared = false;
  _stream.reset();
  _picture = {};
}

void VideoPlayer::Advance(double seconds) {
  if (!_playing) return;
  _time += seconds;
  if (!TakeDueFrames()) _playing = false;
}

bool VideoPlayer::TakeDueFrames() {
  std::unique_lock lock(_mutex);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kMostWaitSeconds);
  std::optional<Bitmap> due;
  for (;;) {
    // Several frames may be due at once, and only the last is kept: at 0.1 s, frames of 0.04 and
    // 0.08 s leave the second in `due`.
    while (!_frames.empty() && _frames.front().time <= _time) {
      due = std::move(_frames.front().pixels);
      _frames.pop_front();
    }
    if (!_frames.empty() || _ended || _error) break;
    // Late: the decoder has yet to reach now. It waits a little, never for long.
    if (_changed.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  // An error ends the clip at once. Otherwise the queue must be empty and the last frame have had
  // its time: a file that claims 10 s but whose last frame is at 4 s ends at about 4.04 s, while
  // one with a last frame at 9.98 s ends at 10 s.
  const bool over = _error || (_ended && _frames.empty() &&
                               _time >= std::min(_duration, _lastFrameTime + kLastFrameSeconds));
  lock.unlock();
  if (due) _stream->Replace(std::move(*due), true);
  // Only now, as the frame shown before has gone: the decoder's next would lie beside it.
  _changed.notify_all();
  return !over;
}

Picture VideoPlayer::Frame(Vec2 size) {
  if (!_stream || !_prepared) return {};
  // The picture is kept while the stream's serial and the size asked for stay the same.
  if (!_picture || _pictureSerial != _stream->Serial() || _pictureSize != size) {
    _picture = StreamPicture(_stream, size);
    _pictureSerial = _stream->Serial();
    _pictureSize = size;
  }
  return _picture;
}

}  // namespace engine
