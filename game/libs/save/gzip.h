#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/libs/prelude.h"

namespace pondero {

class GZip {
 public:
  using Path = std::filesystem::path;

  // Gzip in Base64. Empty text stays empty; damaged text throws FormatError.
  static std::string CompressData(std::string_view dataToCompress);
  static std::string DecompressData(std::string_view compressedData);

  static void CompressFile(const Path& sourcePath, const Path& destinationPath);
  static void DecompressFile(const Path& sourcePath, const Path& destinationPath);

  // Bytes that are compressed already, as they stand. These give their error instead of throwing.
  static std::exception_ptr SaveCompressedObject(std::string_view data,
                                                 const Path& destinationPath);
  static std::exception_ptr LoadCompressedObject(const Path& sourcePath, std::string& data);
};

}  // namespace pondero
