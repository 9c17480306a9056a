/*
 * Checks that a data folder is fit to use, makes it if missing, and holds an exclusive lock on it
 * through an open descriptor. Refusals by the check reach the caller, whereas failing to make or
 * open the folder is only logged and leaves the descriptor at -1. The mark left in an empty folder
 * later lets the check tighten its mode instead of refusing it.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

bool DataFolderLock::IsOwn(const std::filesystem::path& folder) {
  return FileExists(folder / kOwnMark);
}

void RefuseFolderOpenToOthers(const std::filesystem::path& folder) {
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0) {
    // A folder missing is made; one that no folder can be at is refused.
    if (errno == ENAMETOOLONG) {
      throw IoError(
          fmt::format("{} is too long a name for a folder; name a shorter one", folder.string()));
    }
    if (errno == ENOTDIR) {
      throw IoError(fmt::format("{} cannot be a folder: the way to it passes through a file",
                                folder.string()));
    }
    return;
  }
  if (!S_ISDIR(status.st_mode)) {
    throw IoError(
        fmt::format("{} is not a folder; name a folder for the game's data", folder.string()));
  }
  if (status.st_uid != geteuid()) {
    throw IoError(fmt::format(
        "another user owns {}, so its files cannot be trusted; name a folder of your own",
        folder.string()));
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) == 0) return;
  // The mask keeps the owner's bits and drops the rest, so 0775 becomes 0700. If chmod fails, the
  // folder is refused like one without the mark.
  if (DataFolderLock::IsOwn(folder) && chmod(folder.c_str(), status.st_mode & 0700) == 0) {
    Log::Warning("Others could write in {}, which is the game's own; it is yours alone now",
                 folder.string());
    return;
  }
  throw IoError(fmt::format(
      "other users can write in {}, so its files cannot be trusted; make it yours alone "
      "(chmod 700) or name another folder",
      folder.string()));
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  RefuseFolderOpenToOthers(folder);
  try {
    CreatePrivateFolder(folder);
    std::error_code ignored;
    // A folder that already holds files gets no mark, as the mark allows erasing; on an error
    // is_empty gives false, so none is left then either.
    if (std::filesystem::is_empty(folder, ignored)) AppendToFile(folder / kOwnMark, "");
  } catch (const IoError& error) {
    Log::Error("Progress will not be saved: {}", error.what());
    return;
  }
  // The folder itself is locked, which works even where no file can be written.
  _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_descriptor < 0) {
    Log::Error("Progress will not be saved: cannot open {}", folder.string());
  } else if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // A constructor that throws runs no destructor, so the descriptor is closed here.
    close(_descriptor);
    throw IoError(fmt::format(
        "the game is already open with its progress in {}; switch to its window", folder.string()));
  }
}

DataFolderLock::~DataFolderLock() {
  if (_descriptor >= 0) close(_descriptor);
}

}  // namespace engine
