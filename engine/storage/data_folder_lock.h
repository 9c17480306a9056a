#pragma once

#include <filesystem>

namespace engine {

// Makes the data folder (mode 0700) and keeps other games out of it for as long as it lives. The
// system lets go of the lock when the process dies, however it dies.
class DataFolderLock {
 public:
  // A file left in a folder that was missing or empty when the game first took it.
  static constexpr auto kOwnMark = ".own";
  // Only then is everything in the folder the game's to erase.
  static bool IsOwn(const std::filesystem::path& folder);

  // Throws IoError if another game holds the folder, if the path names something that is not a
  // folder, or if other users may write in it (one that the game made is tightened instead), as
  // they could plant files there. A folder that cannot be made or opened is only logged: the game
  // can be played without saving.
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int _descriptor = -1;
};

}  // namespace engine
