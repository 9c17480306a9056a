/*
 * Reads, writes, copies and deletes the account's files in one folder, and takes looks at them
 * that let a caller skip reading a file again. Reading and deleting log their I/O failures and
 * carry on, while writing and copying let them reach the caller. Anything but a plain file found
 * under a name is moved aside before that name is read or written.
 */
#include "game/backend/auth/file_storage.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

FileStorage::FileStorage(std::filesystem::path dataDirectory, std::shared_ptr<ILogger> logger,
                         std::chrono::nanoseconds settle)
    : _dataDirectory(std::move(dataDirectory)), _logger(std::move(logger)), _settle(settle) {
  if (IsBlank(_dataDirectory.native()))
    throw ArgumentError("Data directory cannot be null or empty.");
  // This follows symbolic links, so a link to a folder is accepted here, unlike a link in place of
  // one of the files.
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

FileStorage::Look FileStorage::LookAt(const std::string& fileName) const {
  // The file's times are the system's real clock, whatever the game's clock says.
  timespec now{};
  // Read before the file's status, so that a write falling between the two calls looks recent and
  // leaves the look unsettled.
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat status{};
  // lstat describes a link itself and not its target, so swapping a file for a link shows up in
  // the look.
  if (::lstat((_dataDirectory / fileName).c_str(), &status) != 0) {
    // A file that could not be looked at is in doubt; one that is not there is plainly missing.
    return {.settled = errno == ENOENT};
  }
  const auto nanoseconds = [](const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  Look look{.present = true,
            .device = status.st_dev,
            .inode = status.st_ino,
            .mode = status.st_mode,
            .owner = status.st_uid,
            .size = status.st_size,
            .modified = nanoseconds(status.st_mtim),
            .changed = nanoseconds(status.st_ctim)};
  // A file with finer times may by chance have both fractions at zero; it then merely waits longer
  // before it settles.
  const bool inSeconds = status.st_mtim.tv_nsec == 0 && status.st_ctim.tv_nsec == 0;
  const auto settle = inSeconds ? std::max(_settle, kSettleInSeconds) : _settle;
  // With a settle time of 100 ms, a file changed at 10.02 s is settled for a look at 10.15 s, as
  // 10.02 is before 10.05, but not for one at 10.10 s.
  const int64_t settledBy = nanoseconds(now) - settle.count();
  look.settled = look.modified < settledBy && look.changed < settledBy;
  return look;
}

bool FileStorage::Look::Vouches(const Look& later) const {
  // Two settled looks at a missing file match as well, since all their other fields keep the
  // defaults.
  return settled && later.settled && present == later.present && device == later.device &&
         inode == later.inode && mode == later.mode && owner == later.owner && size == later.size &&
         modified == later.modified && changed == later.changed;
}

void FileStorage::WriteData(const std::string& fileName, std::string_view data) const {
  SetAsideIfStrange(_dataDirectory / fileName);
  WriteFileAtomically(_dataDirectory / fileName, data, kOwnerOnly);
}

void FileStorage::DeleteFile(const std::string& fileName) const {
  std::error_code error;
  // With an error code this overload does not throw for file system errors, and a file that is
  // already gone is no error.
  std::filesystem::remove(_dataDirectory / fileName, error);
  if (error)
    _logger->LogError(fmt::format("Error deleting file {}: {}", fileName, error.message()));
}

void FileStorage::Copy(const std::string& source, const std::string& target) const {
  // Does not go through ReadData, which gives an empty string for a missing source and would so
  // have the target overwritten with nothing.
  WriteData(target, ReadOwnFile(_dataDirectory / source));
}

}  // namespace pondero::backend
