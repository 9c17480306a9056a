#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/bitmap.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/json_fields.h"

namespace engine {

DECLARE_ERROR(VideoError, Error);

struct VideoFrame {
  Bitmap pixels;
  double time = 0;  // Seconds from the start of the clip.
};

// Turns a video file into frames, one after another. A clip's sound is not read.
class VideoDecoder {
 public:
  // Larger clips are refused, as no screen of the game needs them.
  static constexpr int kMaxSide = 2048;
  static constexpr double kMaxSeconds = 600;

  virtual ~VideoDecoder() = default;
  // Throws VideoError when the file holds no video that can be decoded.
  virtual void Open(const std::filesystem::path& file) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double Duration() const = 0;
  // None at the end of the clip. Throws VideoError for a damaged frame.
  virtual std::optional<VideoFrame> Next() = 0;
};

enum class VideoBackend { Ffmpeg, None };
ENUM_NAMES(VideoBackend, Ffmpeg, None)

struct VideoSettings {
  static constexpr std::string_view kSection = "video";
  // `none` stands for a device with no video decoder: every clip fails to open.
  VideoBackend decoder = VideoBackend::Ffmpeg;
  JSON_FIELDS(decoder)
};

std::unique_ptr<VideoDecoder> MakeVideoDecoder();

}  // namespace engine
