#include "platform/services/store_folder.h"

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/storage/data_folder_lock.h"

namespace platform::services {
namespace {

struct Chosen {
  std::filesystem::path folder;
};

}  // namespace

void SetStoreFolder(const std::filesystem::path& given) {
  std::filesystem::path folder = engine::ResolvedFolder(given);
  engine::RefuseFolderOpenToOthers(folder);
  engine::Global<Chosen>().folder = std::move(folder);
}

std::filesystem::path StoreFolder() {
  const std::filesystem::path& chosen = engine::Global<Chosen>().folder;
  if (chosen.empty()) {
    // Within the data folder, a link or a file in its place is the game's to set aside.
    const std::filesystem::path folder = engine::DataPath("services");
    engine::MakeOwnFolder(folder);
    return folder;
  }
  if (!std::filesystem::is_directory(chosen)) {
    engine::CreatePrivateFolder(chosen);
    engine::AppendToFile(chosen / engine::DataFolderLock::kOwnMark, "");
  }
  return chosen;
}

std::filesystem::path StorePath(std::string_view file) { return StoreFolder() / file; }

}  // namespace platform::services
