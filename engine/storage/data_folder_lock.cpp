#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {

bool DataFolderLock::IsOwn(const std::filesystem::path& folder) {
  return FileExists(folder / kOwnMark);
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  try {
    CreatePrivateFolder(folder);
    std::error_code ignored;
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
    close(_descriptor);
    throw IoError(fmt::format(
        "the game is already open with its progress in {}; switch to its window", folder.string()));
  }
}

DataFolderLock::~DataFolderLock() {
  if (_descriptor >= 0) close(_descriptor);
}

}  // namespace engine
