#pragma once

#include <chrono>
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
  // How long a file must have been left alone before a look vouches for it: some steps of the
  // kernel's clock, by which a file system that keeps times to the nanosecond stamps its changes.
  static constexpr std::chrono::nanoseconds kSettle = std::chrono::milliseconds(100);
  // Times of whole seconds may come from a file system that keeps nothing finer, some only every
  // other second: such a file is left alone for longer.
  static constexpr std::chrono::nanoseconds kSettleInSeconds = std::chrono::seconds(3);

  // The folder must exist.
  FileStorage(std::filesystem::path dataDirectory, std::shared_ptr<ILogger> logger,
              std::chrono::nanoseconds settle = kSettle);

  // Empty if the file is missing or cannot be read.
  std::string ReadData(const std::string& fileName) const;

  // What one look at a file tells of it, to know without reading it that it has not changed since
  // an earlier look. Any write stamps a file with the time of its change, which no one can set
  // back; but that time is coarse, so two changes close together may bear the same one. A look
  // taken while the last change is that recent vouches for nothing, and the file is read again.
  struct Look {
    bool present = false;
    uint64_t device = 0, inode = 0;
    uint32_t mode = 0, owner = 0;
    int64_t size = 0;
    int64_t modified = 0, changed = 0;  // in nanoseconds
    bool settled = true;

    // Whether nothing can have been written since this look was taken and `later` was.
    bool Vouches(const Look& later) const;
  };
  Look LookAt(const std::string& fileName) const;
  void WriteData(const std::string& fileName, std::string_view data) const;
  // Never throws.
  void DeleteFile(const std::string& fileName) const;
  // Throws if the source is missing.
  void Copy(const std::string& source, const std::string& target) const;

 private:
  std::filesystem::path _dataDirectory;
  std::shared_ptr<ILogger> _logger;
  std::chrono::nanoseconds _settle;
};

}  // namespace pondero::backend
