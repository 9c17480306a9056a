#pragma once

#include <filesystem>

#include "game/libs/save/save_data_processor.h"

namespace pondero {

// Keeps the container, encoded, in two files of the data folder. The file work runs on workers, and
// a file is only ever replaced whole.
class LocalSaveDataProcessor : public SaveDataProcessor {
 protected:
  void BindFiles(const std::string& fileName, const std::string& backupFileName) override;
  Task<Json> LoadDataAsync() override;
  Task<> SaveDataAsync(std::string json) override;
  Task<> DeleteDataAsync() override;
  Task<bool> IsDataExistAsync() override;
  Task<FileOperationResult> RestoreDataAsync() override;
  Task<bool> BackupDataAsync() override;

 private:
  std::filesystem::path _saveDataPath;
  std::filesystem::path _saveBackupDataPath;
};

}  // namespace pondero
