#pragma once

#include "engine/video/video_decoder.h"

struct PonderoVideo;
struct PonderoVideoCalls;

namespace engine {

// Decodes with FFmpeg's libraries, into the bitmaps' own pixel order. The libraries sit behind the
// video decoder's own library, which the first decoder made loads (see decoder_module.h).
class FfmpegDecoder final : public VideoDecoder {
 public:
  FfmpegDecoder() = default;
  ~FfmpegDecoder() override;
  FfmpegDecoder(const FfmpegDecoder&) = delete;
  FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

  void Open(const std::filesystem::path& file) override;
  int Width() const override;
  int Height() const override;
  double Duration() const override;
  std::optional<VideoFrame> Next() override;

 private:
  void ThrowIfFailed(int status) const;

  const PonderoVideoCalls* _calls = nullptr;
  PonderoVideo* _video = nullptr;
};

}  // namespace engine
