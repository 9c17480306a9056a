#include "engine/video/ffmpeg_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void Check(int code, std::string_view what) {
  if (code < 0) throw VideoError(fmt::format("{}: {}", what, Describe(code)));
}

// The container that the file's name tells of, or none to have the library guess. Guessing runs
// the probe of every container that the library knows, which brings megabytes of its code and of
// the libraries behind it into memory, and reads a downloaded file as whatever it looks like.
const AVInputFormat* ContainerOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".mp4") return av_find_input_format("mp4");
  if (extension == ".webm") return av_find_input_format("webm");
  return nullptr;
}

}  // namespace

struct FfmpegDecoder::State {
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

  ~State() {
    sws_freeContext(scaler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

FfmpegDecoder::FfmpegDecoder() : _state(std::make_unique<State>()) {
  // Damaged files are told of by our own errors; the libraries' lines would only repeat them.
  av_log_set_level(AV_LOG_QUIET);
}

FfmpegDecoder::~FfmpegDecoder() = default;

int FfmpegDecoder::Width() const { return _state->codec ? _state->codec->width : 0; }
int FfmpegDecoder::Height() const { return _state->codec ? _state->codec->height : 0; }
double FfmpegDecoder::Duration() const { return _state->duration; }

void FfmpegDecoder::Open(const std::filesystem::path& file) {
  State& state = *_state;
  Check(avformat_open_input(&state.format, file.c_str(), ContainerOf(file), nullptr),
        "Cannot open video");
  Check(avformat_find_stream_info(state.format, nullptr), "Cannot read video");
  const AVCodec* decoder = nullptr;
  state.stream = av_find_best_stream(state.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  Check(state.stream, "No video stream");
  const AVStream* stream = state.format->streams[state.stream];
  state.codec = avcodec_alloc_context3(decoder);
  if (!state.codec) throw VideoError("No memory for the video decoder");
  Check(avcodec_parameters_to_context(state.codec, stream->codecpar), "Bad video parameters");
  // One thread: our clips decode in a few milliseconds a frame, and each thread of a frame-threaded
  // decoder holds frames of its own, megabytes at the size of the window.
  state.codec->thread_count = 1;
  Check(avcodec_open2(state.codec, decoder, nullptr), "Cannot start the video decoder");
  if (state.codec->width <= 0 || state.codec->height <= 0 || state.codec->width > kMaxSide ||
      state.codec->height > kMaxSide)
    throw VideoError(
        fmt::format("Video of {} x {} pixels is refused", state.codec->width, state.codec->height));
  state.timeBase = av_q2d(stream->time_base);
  if (stream->duration > 0) {
    state.duration = static_cast<double>(stream->duration) * state.timeBase;
  } else if (state.format->duration > 0) {
    state.duration = static_cast<double>(state.format->duration) / AV_TIME_BASE;
  }
  if (state.duration <= 0 || state.duration > kMaxSeconds)
    throw VideoError(fmt::format("Video of {:.1f} seconds is refused", state.duration));
}

std::optional<VideoFrame> FfmpegDecoder::Next() {
  State& state = *_state;
  if (!state.codec) return std::nullopt;
  for (;;) {
    const int received = avcodec_receive_frame(state.codec, state.frame);
    if (received == 0) break;
    if (received == AVERROR_EOF) return std::nullopt;
    if (received != AVERROR(EAGAIN)) Check(received, "Damaged video");
    if (state.flushed) return std::nullopt;
    const int read = av_read_frame(state.format, state.packet);
    if (read == AVERROR_EOF) {
      state.flushed = true;
      Check(avcodec_send_packet(state.codec, nullptr), "Damaged video");
      continue;
    }
    Check(read, "Damaged video");
    if (state.packet->stream_index == state.stream) {
      const int sent = avcodec_send_packet(state.codec, state.packet);
      av_packet_unref(state.packet);
      Check(sent, "Damaged video");
    } else {
      av_packet_unref(state.packet);
    }
  }
  const AVFrame& decoded = *state.frame;
  if (decoded.width != state.codec->width || decoded.height != state.codec->height)
    throw VideoError("The video changes its size midway");
  // Made for the first frame's own pixels: a damaged file may not tell them beforehand, and the
  // converter must never be given a format it does not know.
  const auto format = static_cast<AVPixelFormat>(decoded.format);
  if (!state.scaler) {
    if (format == AV_PIX_FMT_NONE || !sws_isSupportedInput(format))
      throw VideoError("The video's pixels are of no known kind");
    state.pixels = format;
    state.scaler =
        sws_getContext(decoded.width, decoded.height, format, decoded.width, decoded.height,
                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state.scaler) throw VideoError("The video's pixels cannot be converted");
  } else if (format != state.pixels) {
    throw VideoError("The video changes its pixels midway");
  }
  // The converter writes the last row in blocks of up to 32 pixels, past its end.
  constexpr int kConverterSlack = 32;
  VideoFrame out{Bitmap(decoded.width, decoded.height, kConverterSlack)};
  uint8_t* rows[4] = {reinterpret_cast<uint8_t*>(out.pixels.Pixels()), nullptr, nullptr, nullptr};
  int pitches[4] = {out.pixels.Pitch(), 0, 0, 0};
  sws_scale(state.scaler, decoded.data, decoded.linesize, 0, decoded.height, rows, pitches);
  const int64_t stamp = decoded.best_effort_timestamp;
  out.time = stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * state.timeBase;
  if (state.format->start_time != AV_NOPTS_VALUE)
    out.time -= static_cast<double>(state.format->start_time) / AV_TIME_BASE;
  av_frame_unref(state.frame);
  return out;
}

}  // namespace engine
