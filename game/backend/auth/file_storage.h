#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/backend/auth/logger.h"

namespace pondero::backend {

// The account's files. Only their owner can read them, and each is replaced whole or not at all.
class FileStorage {
 public:
  // The folder must exist.
  FileStorage(std::filesystem::path dataDirectory, std::shared_ptr<ILogger> logger);

  // Empty if the file is missing or cannot be read.
  std::string ReadData(const std::string& fileName) const;
  void WriteData(const std::string& fileName, std::string_view data) const;
  // Never throws.
  void DeleteFile(const std::string& fileName) const;
  // Throws if the source is missing.
  void Copy(const std::string& source, const std::string& target) const;

 private:
  std::filesystem::path _dataDirectory;
  std::shared_ptr<ILogger> _logger;
};

}  // namespace pondero::backend
