/*
 * Packs strings into Base64 gzip text and files into raw gzip, and unpacks both. The object calls
 * store and load bytes as they are, and return an I/O error where the other calls throw.
 */
#include "game/libs/save/gzip.h"

#include "engine/base/encoding.h"
#include "engine/base/files.h"

namespace pondero {
namespace {

std::string Unpack(std::string_view packed) {
  std::optional<std::string> bytes = Gunzip(packed);
  if (!bytes) throw FormatError("The data is not a whole gzip stream.");
  return std::move(*bytes);
}

// Catches IoError alone; other exceptions still reach the caller. Null means success.
std::exception_ptr ErrorOf(auto action) {
  try {
    action();
    return nullptr;
  } catch (const IoError&) {
    return std::current_exception();
  }
}

}  // namespace

std::string GZip::CompressData(std::string_view dataToCompress) {
  // Empty text stays empty both ways, with no gzip header around nothing.
  return dataToCompress.empty() ? "" : ToBase64(Gzip(dataToCompress));
}

std::string GZip::DecompressData(std::string_view compressedData) {
  if (compressedData.empty()) return "";
  const std::optional<std::string> packed = FromBase64(compressedData);
  if (!packed) throw FormatError("The text is not Base64.");
  return Unpack(*packed);
}

void GZip::CompressFile(const Path& sourcePath, const Path& destinationPath) {
  // The source is read and packed in full before the write begins, so a failure there leaves the
  // destination untouched.
  WriteFileAtomically(destinationPath, Gzip(ReadFile(sourcePath)));
}

void GZip::DecompressFile(const Path& sourcePath, const Path& destinationPath) {
  WriteFileAtomically(destinationPath, Unpack(ReadFile(sourcePath)));
}

std::exception_ptr GZip::SaveCompressedObject(std::string_view data, const Path& destinationPath) {
  // Nothing is compressed here; the caller passes data already packed.
  return ErrorOf([&] { WriteFileAtomically(destinationPath, data); });
}

std::exception_ptr GZip::LoadCompressedObject(const Path& sourcePath, std::string& data) {
  // If the read throws, the assignment never happens and data keeps its old content.
  return ErrorOf([&] { data = ReadFile(sourcePath); });
}

}  // namespace pondero
