/*
 * Does the file work behind the save operations, moving encoded text between the save file, its
 * backup and worker threads. Each job carries copies of the paths, and of the passphrase where it
 * needs one, so it reads no member while it runs. Backup and restore are the same copy in opposite
 * directions and never decode the content. BindFiles has to run first, because it sets the paths
 * that the other methods use.
 */
#include "game/libs/save/local_save_data_processor.h"

#include "engine/async/worker.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;

fs::path InDataFolder(const fs::path& name) {
  // A name with a folder in it is refused: "b.dat" passes, "a/b.dat" throws.
  if (name.has_parent_path())
    throw ArgumentError(fmt::format("{} is no file name.", name.string()));
  return DataPath(name);
}

Task<> CopyAsync(const fs::path& from, const fs::path& to) {
  return RunOnWorker([from, to] { WriteFileAtomically(to, ReadOwnFile(from)); });
}

}  // namespace

void LocalSaveDataProcessor::BindFiles(const std::string& fileName,
                                       const std::string& backupFileName) {
  _saveDataPath = InDataFolder(fileName);
  _saveBackupDataPath = InDataFolder(backupFileName);
}

Task<bool> LocalSaveDataProcessor::IsDataExistAsync() { co_return FileExists(_saveDataPath); }

Task<Json> LocalSaveDataProcessor::LoadDataAsync() {
  // The key is fetched here, before the worker starts, because Decode may run on any thread only
  // when it is handed the passphrase.
  return RunOnWorker([path = _saveDataPath, passphrase = Crypto::Key()] {
    return SerializationHelper::Decode(ReadOwnFile(path), /*decrypt=*/true, passphrase);
  });
}

Task<> LocalSaveDataProcessor::SaveDataAsync(std::string json) {
  return RunOnWorker([path = _saveDataPath, passphrase = Crypto::Key(), json = std::move(json)] {
    WriteFileAtomically(path, SerializationHelper::CompressAndEncryptData(json, passphrase));
  });
}

// The backup goes first: alone, it would bring the data back.
Task<> LocalSaveDataProcessor::DeleteDataAsync() {
  return RunOnWorker([path = _saveDataPath, backup = _saveBackupDataPath] {
    // Removing an absent file is no error, so a missing backup does not stop the save itself from
    // being deleted.
    fs::remove(backup);
    fs::remove(path);
  });
}

Task<bool> LocalSaveDataProcessor::BackupDataAsync() {
  // Only an IoError turns into false; any other exception passes on to the caller.
  try {
    co_await CopyAsync(_saveDataPath, _saveBackupDataPath);
    co_return true;
  } catch (const IoError& error) {
    Log::Error("BackupDataAsync --> Unable to backup local save data! --> {}", error.what());
    co_return false;
  }
}

Task<FileOperationResult> LocalSaveDataProcessor::RestoreDataAsync() {
  if (!FileExists(_saveBackupDataPath)) co_return FileOperationResult::NoData;
  try {
    co_await CopyAsync(_saveBackupDataPath, _saveDataPath);
    co_return FileOperationResult::Succeed;
  } catch (const IoError& error) {
    Log::Error("RestoreDataAsync --> Unable to restore backed up data --> {}", error.what());
    co_return FileOperationResult::Failed;
  }
}

}  // namespace pondero
