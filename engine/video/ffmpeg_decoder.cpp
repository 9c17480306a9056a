/*
 * Passes the VideoDecoder calls on to the C table of the decoder's library and turns its failures
 * into VideoError. Open fetches the table before the clip's handle, so a handle that is set means
 * both are there; without one, the size and duration are 0 and Next gives no frame. Next decodes a
 * frame, then converts it into a new bitmap.
 */
#include "engine/video/ffmpeg_decoder.h"

#include "engine/video/video_module.h"

namespace engine {

FfmpegDecoder::~FfmpegDecoder() {
  if (!_video) return;
  // Closing still runs the library's code, so its pages are given back only afterwards.
  _calls->close(_video);
  TrimVideoModule();
}

void FfmpegDecoder::Open(const std::filesystem::path& file) {
  if (_video) throw InvalidOperationError("This decoder has a clip open already.");
  _calls = &VideoModule();
  _video = _calls->open(file.c_str(), kMaxSide, kMaxSeconds);
  if (!_video) throw VideoError("No memory for the video");
  if (const char* error = _calls->error(_video)) {
    // The text lives in the video, so the failure is built before `close` frees it.
    VideoError failure(error);
    _calls->close(_video);
    _video = nullptr;
    throw failure;
  }
}

int FfmpegDecoder::Width() const { return _video ? _calls->width(_video) : 0; }
int FfmpegDecoder::Height() const { return _video ? _calls->height(_video) : 0; }
double FfmpegDecoder::Duration() const { return _video ? _calls->duration(_video) : 0; }

void FfmpegDecoder::ThrowIfFailed(int status) const {
  if (status != PONDERO_VIDEO_ERROR) return;
  const char* error = _calls->error(_video);
  throw VideoError(error ? error : "Damaged video");
}

std::optional<VideoFrame> FfmpegDecoder::Next() {
  if (!_video) return std::nullopt;
  VideoFrame out;
  const int status = _calls->next(_video, &out.time);
  ThrowIfFailed(status);
  if (status == PONDERO_VIDEO_END) return std::nullopt;
  // The converter writes the last row in blocks of up to 32 pixels, past its end.
  constexpr int kConverterSlack = 32;
  out.pixels = Bitmap(Width(), Height(), kConverterSlack);
  ThrowIfFailed(
      _calls->convert(_video, reinterpret_cast<uint8_t*>(out.pixels.Pixels()), out.pixels.Pitch()));
  return out;
}

}  // namespace engine
