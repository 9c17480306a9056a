#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/owner.h"
#include "game/libs/save/serialization_helper.h"
#include "game/libs/tasks/task_chain.h"

namespace pondero {

enum class FileOperationResult { NoData, Succeed, Failed };
ENUM_NAMES(FileOperationResult, NoData, Succeed, Failed)

// A JSON struct that remembers which version of the game last saved it, as "AppVersion".
template <class T>
concept ISaveDataContainer = std::same_as<decltype(T::appVersion), std::string>;

// Loads, saves and deletes one container, with a backup to fall back on. Operations run in the
// order in which they were asked for, and log their failures instead of throwing. Hold it by
// shared_ptr.
class SaveDataProcessor : public Owner {
 public:
  // Before anything else.
  template <ISaveDataContainer Container>
  void Init(std::shared_ptr<Container> container, const std::string& saveDataFileName,
            const std::string& saveDataBackupFileName) {
    _fill = [container](const Json& json) { SerializationHelper::Populate(json, *container); };
    _snapshot = [container](std::string appVersion) {
      container->appVersion = std::move(appVersion);
      return SerializationHelper::SerializeAsJson(*container);
    };
    BindFiles(saveDataFileName, saveDataBackupFileName);
  }

  Task<FileOperationResult> LoadAsync();
  Task<bool> SaveAsync();  // True even if only the backup failed.
  Task<FileOperationResult> DeleteAsync();

 protected:
  virtual void BindFiles(const std::string& fileName, const std::string& backupFileName) = 0;
  virtual Task<Json> LoadDataAsync() = 0;
  virtual Task<> SaveDataAsync(std::string json) = 0;
  virtual Task<> DeleteDataAsync() = 0;
  virtual Task<bool> IsDataExistAsync() { co_return false; }
  virtual Task<FileOperationResult> RestoreDataAsync() { co_return FileOperationResult::Failed; }
  virtual Task<bool> BackupDataAsync() { co_return true; }

 private:
  Task<FileOperationResult> LoadOnceAsync();

  std::function<void(const Json&)> _fill;
  std::function<std::string(std::string appVersion)> _snapshot;
  TaskChain _operations;
};

}  // namespace pondero
