// The video decoder's library, loaded by the game when a clip first opens: FFmpeg's libraries
// behind the plain calls of engine/video/decoder_module.h. Nothing thrown leaves it.

#include "engine/video/decoder_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <string>

struct PonderoVideo {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  int stream = -1;
  AVPixelFormat pixels = AV_PIX_FMT_NONE;
  double timeBase = 0;
  double duration = 0;
  bool flushed = false;
  std::string error;

  ~PonderoVideo() {
    sws_freeContext(scaler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

namespace {

struct Failure {
  std::string text;
};

void Check(int code, const char* what) {
  if (code >= 0) return;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  throw Failure{std::string(what) + ": " + text};
}

// Runs a call, turning what it throws into the video's error.
template <typename Call>
int Guard(PonderoVideo* video, Call call) {
  try {
    video->error.clear();
    return call();
  } catch (const Failure& failure) {
    video->error = failure.text;
  } catch (const std::bad_alloc&) {
    video->error = "No memory for the video";
  }
  return PONDERO_VIDEO_ERROR;
}

// The container that the file's name tells of, or none to have the library guess. Guessing runs
// the probe of every container that the library knows, which brings megabytes of its code and of
// the libraries behind it into memory, and reads a downloaded file as whatever it looks like.
const AVInputFormat* ContainerOf(const char* path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".mp4") return av_find_input_format("mp4");
  if (extension == ".webm") return av_find_input_format("webm");
  return nullptr;
}

int Open(PonderoVideo& video, const char* path, int maxSide, double maxSeconds) {
  if (!video.packet || !video.frame) throw std::bad_alloc();
  Check(avformat_open_input(&video.format, path, ContainerOf(path), nullptr), "Cannot open video");
  Check(avformat_find_stream_info(video.format, nullptr), "Cannot read video");
  const AVCodec* decoder = nullptr;
  video.stream = av_find_best_stream(video.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  Check(video.stream, "No video stream");
  const AVStream* stream = video.format->streams[video.stream];
  video.codec = avcodec_alloc_context3(decoder);
  if (!video.codec) throw std::bad_alloc();
  Check(avcodec_parameters_to_context(video.codec, stream->codecpar), "Bad video parameters");
  // One thread: our clips decode in a few milliseconds a frame, and each thread of a frame-threaded
  // decoder holds frames of its own, megabytes at the size of the window.
  video.codec->thread_count = 1;
  Check(avcodec_open2(video.codec, decoder, nullptr), "Cannot start the video decoder");
  const int width = video.codec->width;
  const int height = video.codec->height;
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
    throw Failure{"Video of " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels is refused"};
  video.timeBase = av_q2d(stream->time_base);
  if (stream->duration > 0) {
    video.duration = static_cast<double>(stream->duration) * video.timeBase;
  } else if (video.format->duration > 0) {
    video.duration = static_cast<double>(video.format->duration) / AV_TIME_BASE;
  }
  if (!(video.duration > 0 && video.duration <= maxSeconds)) {
    char text[64];
    snprintf(text, sizeof text, "Video of %.1f seconds is refused", video.duration);
    throw Failure{text};
  }
  return PONDERO_VIDEO_OK;
}

int Next(PonderoVideo& video, double* time) {
  if (!video.codec) return PONDERO_VIDEO_END;
  for (;;) {
    const int received = avcodec_receive_frame(video.codec, video.frame);
    if (received == 0) break;
    if (received == AVERROR_EOF) return PONDERO_VIDEO_END;
    if (received != AVERROR(EAGAIN)) Check(received, "Damaged video");
    if (video.flushed) return PONDERO_VIDEO_END;
    const int read = av_read_frame(video.format, video.packet);
    if (read == AVERROR_EOF) {
      video.flushed = true;
      Check(avcodec_send_packet(video.codec, nullptr), "Damaged video");
      continue;
    }
    Check(read, "Damaged video");
    if (video.packet->stream_index == video.stream) {
      const int sent = avcodec_send_packet(video.codec, video.packet);
      av_packet_unref(video.packet);
      Check(sent, "Damaged video");
    } else {
      av_packet_unref(video.packet);
    }
  }
  const AVFrame& decoded = *video.frame;
  if (decoded.width != video.codec->width || decoded.height != video.codec->height)
    throw Failure{"The video changes its size midway"};
  // Made for the first frame's own pixels: a damaged file may not tell them beforehand, and the
  // converter must never be given a format it does not know.
  const auto format = static_cast<AVPixelFormat>(decoded.format);
  if (!video.scaler) {
    if (format == AV_PIX_FMT_NONE || !sws_isSupportedInput(format))
      throw Failure{"The video's pixels are of no known kind"};
    video.pixels = format;
    video.scaler =
        sws_getContext(decoded.width, decoded.height, format, decoded.width, decoded.height,
                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!video.scaler) throw Failure{"The video's pixels cannot be converted"};
  } else if (format != video.pixels) {
    throw Failure{"The video changes its pixels midway"};
  }
  const int64_t stamp = decoded.best_effort_timestamp;
  *time = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * video.timeBase;
  if (video.format->start_time != AV_NOPTS_VALUE)
    *time -= static_cast<double>(video.format->start_time) / AV_TIME_BASE;
  return PONDERO_VIDEO_OK;
}

int Convert(PonderoVideo& video, uint8_t* pixels, int pitch) {
  const AVFrame& decoded = *video.frame;
  if (!video.scaler || !decoded.data[0]) throw Failure{"No frame has been decoded"};
  uint8_t* rows[4] = {pixels, nullptr, nullptr, nullptr};
  int pitches[4] = {pitch, 0, 0, 0};
  sws_scale(video.scaler, decoded.data, decoded.linesize, 0, decoded.height, rows, pitches);
  av_frame_unref(video.frame);
  return PONDERO_VIDEO_OK;
}

const PonderoVideoCalls kCalls{
    .abi = kPonderoVideoAbi,
    .open = [](const char* path, int maxSide, double maxSeconds) -> PonderoVideo* {
      // Damaged files are told of by the game's own errors; the libraries' lines would repeat them.
      av_log_set_level(AV_LOG_QUIET);
      auto* video = new (std::nothrow) PonderoVideo;
      if (video) Guard(video, [&] { return Open(*video, path, maxSide, maxSeconds); });
      return video;
    },
    .error = [](const PonderoVideo* video) -> const char* {
      return video->error.empty() ? nullptr : video->error.c_str();
    },
    .width = [](const PonderoVideo* video) { return video->codec ? video->codec->width : 0; },
    .height = [](const PonderoVideo* video) { return video->codec ? video->codec->height : 0; },
    .duration = [](const PonderoVideo* video) { return video->duration; },
    .next = [](PonderoVideo* video,
               double* time) { return Guard(video, [&] { return Next(*video, time); }); },
    .convert =
        [](PonderoVideo* video, uint8_t* pixels, int pitch) {
          return Guard(video, [&] { return Convert(*video, pixels, pitch); });
        },
    .close = [](PonderoVideo* video) { delete video; },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PonderoVideoCalls* pondero_video_calls() {
  return &kCalls;
}
