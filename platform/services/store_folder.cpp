#include "platform/services/store_folder.h"

#include "engine/base/global.h"
#include "engine/base/paths.h"

namespace platform::services {
namespace {

struct Chosen {
  std::filesystem::path folder;
};

}  // namespace

void SetStoreFolder(std::filesystem::path folder) {
  engine::Global<Chosen>().folder = std::move(folder);
}

std::filesystem::path StoreFolder() {
  const std::filesystem::path& chosen = engine::Global<Chosen>().folder;
  std::filesystem::path folder = chosen.empty() ? engine::DataPath("services") : chosen;
  if (!std::filesystem::is_directory(folder)) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
  return folder;
}

std::filesystem::path StorePath(std::string_view file) { return StoreFolder() / file; }

}  // namespace platform::services
