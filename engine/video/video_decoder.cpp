/*
 * Picks the decoder by the video settings at each call; a backend other than None gets FFmpeg,
 * whose library waits for Open.
 */
#include "engine/video/video_decoder.h"

#include "engine/base/app_config.h"
#include "engine/video/ffmpeg_decoder.h"
#include "engine/video/null_decoder.h"

namespace engine {

std::unique_ptr<VideoDecoder> MakeVideoDecoder() {
  if (Config<VideoSettings>().decoder == VideoBackend::None) return std::make_unique<NullDecoder>();
  return std::make_unique<FfmpegDecoder>();
}

}  // namespace engine
