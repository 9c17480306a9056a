/*
 * Puts loads, saves and deletions on one chain, so that a step sees the files as the step before
 * left them. A load tries the save file and falls back on the backup, while a save writes the file
 * and then renews the backup from it. Init has to come first, as it supplies _fill and _snapshot.
 */
#include "game/libs/save/save_data_processor.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "platform/device.h"

namespace pondero {

using enum FileOperationResult;

Task<FileOperationResult> SaveDataProcessor::LoadAsync() {
  co_return co_await _operations.Enqueue<FileOperationResult>(
      [this]() -> Task<FileOperationResult> {
        const FileOperationResult first = co_await LoadOnceAsync();
        // Without a successful restore the first result stands, so Failed stays Failed even if
        // there was no backup. After a restore, the second try decides.
        if (first == Succeed || co_await RestoreDataAsync() != Succeed) co_return first;
        co_return co_await LoadOnceAsync();
      });
}

Task<FileOperationResult> SaveDataProcessor::LoadOnceAsync() {
  try {
    if (!co_await IsDataExistAsync()) co_return NoData;
    // JSON that decodes but does not fit the container throws here too, and so also leads to the
    // backup.
    _fill(co_await LoadDataAsync());
    co_return Succeed;
  } catch (const std::exception& error) {
    Log::Error("Unable to load data! --> {}", error.what());
    co_return Failed;
  }
}

Task<bool> SaveDataProcessor::SaveAsync() {
  try {
    co_await _operations.Enqueue([this]() -> Task<> {
      // The snapshot is taken when this step's turn comes, so it includes changes made while
      // earlier steps ran. If the write throws, the backup is not touched.
      co_await SaveDataAsync(_snapshot(Seam<platform::IDevice>().AppVersion()));
      if (!co_await BackupDataAsync()) Log::Warning("Backup failed!");
    });
    co_return true;
  } catch (const std::exception& error) {
    Log::Error("Unable to save data --> {}", error.what());
    co_return false;
  }
}

Task<FileOperationResult> SaveDataProcessor::DeleteAsync() {
  try {
    co_return co_await _operations.Enqueue<FileOperationResult>(
        [this]() -> Task<FileOperationResult> {
          const bool existed = co_await IsDataExistAsync();
          co_await DeleteDataAsync();  // Even so: a backup left behind would bring the data back.
          co_return existed ? Succeed : NoData;
        });
  } catch (const std::exception& error) {
    Log::Error("Unable to delete data! --> {}", error.what());
    co_return Failed;
  }
}

}  // namespace pondero
