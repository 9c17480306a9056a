#pragma once

#include <memory>
#include <string>

#include "engine/base/global.h"
#include "game/libs/save/local_save_data_processor.h"

namespace pondero {

// A save file of which there is one, reached through static calls:
//
//   struct WalletSaveData : SaveData<WalletSaveData, Wallet> {
//     WalletSaveData() : SaveData("WalletSaveData.dat", "WalletSaveData.bkp") {}
//   };
//   co_await WalletSaveData::LoadAsync();
template <class Self, ISaveDataContainer Container>
class SaveData {
 public:
  virtual ~SaveData() = default;

  // Holds its defaults until loaded, and is then filled in place.
  static Container& DataContainer() { return *Global<Shared>().container; }
  static const std::string& AppVersion() { return DataContainer().appVersion; }

  static Task<FileOperationResult> LoadAsync() { return Instance().LoadInternalAsync(); }
  static Task<bool> SaveAsync() { return Instance().SaveInternalAsync(); }
  static Task<FileOperationResult> DeleteAsync() { return Instance().DeleteInternalAsync(); }

  virtual Task<bool> SaveInternalAsync() { return _saveDataProcessor->SaveAsync(); }
  virtual Task<FileOperationResult> LoadInternalAsync() { return _saveDataProcessor->LoadAsync(); }
  virtual Task<FileOperationResult> DeleteInternalAsync() {
    return _saveDataProcessor->DeleteAsync();
  }

 private:
  friend Self;
  SaveData(
      const std::string& fileName, const std::string& backupFileName,
      std::shared_ptr<SaveDataProcessor> processor = std::make_shared<LocalSaveDataProcessor>())
      : _saveDataProcessor(std::move(processor)) {
    _saveDataProcessor->Init(Global<Shared>().container, fileName, backupFileName);
  }

  static SaveData& Instance() { return Global<Self>(); }

  struct Shared {
    std::shared_ptr<Container> container = std::make_shared<Container>();
  };

  std::shared_ptr<SaveDataProcessor> _saveDataProcessor;
};

}  // namespace pondero
