#include "game/backend/auth/file_storage.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

FileStorage::FileStorage(std::filesystem::path dataDirectory, std::shared_ptr<ILogger> logger)
    : _dataDirectory(std::move(dataDirectory)), _logger(std::move(logger)) {
  if (IsBlank(_dataDirectory.native()))
    throw ArgumentError("Data directory cannot be null or empty.");
  if (!std::filesystem::is_directory(_dataDirectory)) {
    throw IoError("The specified data directory does not exist: " + _dataDirectory.string());
  }
}

std::string FileStorage::ReadData(const std::string& fileName) const {
  const std::filesystem::path path = _dataDirectory / fileName;
  // A folder, a link or a pipe in its place would fail every read and write from now on: it goes
  // aside, and the file counts as missing.
  if (SetAsideIfStrange(path)) {
    _logger->LogError(fmt::format("{} was not a plain file; it is set aside.", fileName));
    return "";
  }
  try {
    return FileExists(path) ? ReadOwnFile(path) : "";
  } catch (const IoError& error) {
    _logger->LogError(fmt::format("Error reading file {}: {}", fileName, error.what()));
    return "";
  }
}

void FileStorage::WriteData(const std::string& fileName, std::string_view data) const {
  SetAsideIfStrange(_dataDirectory / fileName);
  WriteFileAtomically(_dataDirectory / fileName, data, kOwnerOnly);
}

void FileStorage::DeleteFile(const std::string& fileName) const {
  std::error_code error;
  std::filesystem::remove(_dataDirectory / fileName, error);
  if (error)
    _logger->LogError(fmt::format("Error deleting file {}: {}", fileName, error.message()));
}

void FileStorage::Copy(const std::string& source, const std::string& target) const {
  WriteData(target, ReadOwnFile(_dataDirectory / source));
}

}  // namespace pondero::backend
