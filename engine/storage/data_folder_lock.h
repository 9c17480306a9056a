#pragma once

#include <filesystem>

namespace engine {

// The rule for a folder that the game keeps files in: throws IoError if the path names something
// that is not a folder, or a folder that another user owns or that other users may write in, as
// they could plant files there. One that the game made (it holds DataFolderLock::kOwnMark) is
// tightened instead. A missing folder passes.
void RefuseFolderOpenToOthers(const std::filesystem::path& folder);

// Makes the data folder (mode 0700) and keeps other games out of it for as long as it lives. The
// system lets go of the lock when the process dies, however it dies.
class DataFolderLock {
 public:
  // A file left in a folder that was missing or empty when the game first took it.
  static constexpr auto kOwnMark = ".own";
  // Only then is everything in the folder the game's to erase.
  static bool IsOwn(const std::filesystem::path& folder);

  // Throws IoError if another game holds the folder, or as RefuseFolderOpenToOthers does. A folder
  // that cannot be made or opened is only logged: the game can be played without saving.
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int _descriptor = -1;
};

}  // namespace engine
