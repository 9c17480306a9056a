#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// Pixels in memory: 0xAARRGGBB with premultiplied alpha, row by row from the top.
class Bitmap {
 public:
  Bitmap() = default;
  // `slack` more pixels lie past the last row, unseen: room for a converter that writes whole
  // blocks of pixels and so runs past the end of a row whose width is not a multiple of them.
  Bitmap(int width, int height, int slack = 0);

  int Width() const { return _width; }
  int Height() const { return _height; }
  int Pitch() const { return _width * static_cast<int>(sizeof(uint32_t)); }
  uint32_t* Pixels() { return _pixels.data(); }
  const uint32_t* Pixels() const { return _pixels.data(); }
  Color At(int x, int y) const;

  // Makes the folder if need be; throws when the file cannot be written.
  void SavePng(const std::filesystem::path& file) const;

  bool operator==(const Bitmap&) const = default;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint32_t> _pixels;
};

// Red and blue change places in every pixel: 0xAARRGGBB becomes 0xAABBGGRR, and back.
void SwapRedAndBlue(Bitmap& bitmap);

}  // namespace engine
