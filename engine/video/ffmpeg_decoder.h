#pragma once

#include <memory>

#include "engine/video/video_decoder.h"

namespace engine {

// Decodes with FFmpeg's libraries, into the bitmaps' own pixel order.
class FfmpegDecoder final : public VideoDecoder {
 public:
  FfmpegDecoder();
  ~FfmpegDecoder() override;

  void Open(const std::filesystem::path& file) override;
  int Width() const override;
  int Height() const override;
  double Duration() const override;
  std::optional<VideoFrame> Next() override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine
