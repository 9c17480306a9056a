/*
 * Needs no library: Open throws whatever the file, and the other calls answer with zeros and no
 * frame, as FfmpegDecoder does without a clip.
 */
#pragma once

#include "engine/video/video_decoder.h"

namespace engine {

// A device without video: no clip opens.
class NullDecoder final : public VideoDecoder {
 public:
  void Open(const std::filesystem::path&) override {
    throw VideoError("This device has no video decoder.");
  }
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  double Duration() const override { return 0; }
  std::optional<VideoFrame> Next() override { return std::nullopt; }
};

}  // namespace engine
