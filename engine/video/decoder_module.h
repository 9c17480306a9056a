#pragma once

// The plain C calls between the game and its video decoder, which lives in a library of its own
// (pondero-video.so). Only some scenes play a clip, and the decoder's libraries take some 25 MiB
// and some eighty further libraries the moment they are mapped, so the game loads it when the
// first clip opens rather than at start.

#include <stdint.h>

extern "C" {

struct PonderoVideo;

enum PonderoVideoStatus { PONDERO_VIDEO_OK = 0, PONDERO_VIDEO_END = 1, PONDERO_VIDEO_ERROR = -1 };

// The version of these calls: a library of another version is not used.
inline constexpr int kPonderoVideoAbi = 1;

struct PonderoVideoCalls {
  int abi;
  // Null only when out of memory; a clip that cannot be opened comes back with its error set.
  PonderoVideo* (*open)(const char* path, int maxSide, double maxSeconds);
  // Why the last call on `video` failed, or null if none has.
  const char* (*error)(const PonderoVideo* video);
  int (*width)(const PonderoVideo* video);
  int (*height)(const PonderoVideo* video);
  double (*duration)(const PonderoVideo* video);
  // Decodes the next frame; then `convert` writes it, as blue, green, red and alpha bytes, to
  // `pixels`, whose rows are `pitch` bytes apart and which has 32 pixels to spare past its end.
  int (*next)(PonderoVideo* video, double* time);
  int (*convert)(PonderoVideo* video, uint8_t* pixels, int pitch);
  void (*close)(PonderoVideo* video);
};

// The one symbol that the library exports.
const PonderoVideoCalls* pondero_video_calls();
}
