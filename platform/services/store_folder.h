#pragma once

#include <filesystem>
#include <string_view>

// Where the local services keep their stores. It is not the device's data: the device's wipe leaves
// it alone, and several data folders may share one, as several devices share one backend.
namespace platform::services {

// `--backend-dir`. Unset, it is "services" in the data folder. The links on the way to it are
// resolved, as the data folder's are. Throws IoError for a folder that is not the player's alone,
// as the data folder's rule has it.
void SetStoreFolder(const std::filesystem::path& given);
// Made on first use, readable by the player alone.
std::filesystem::path StoreFolder();
std::filesystem::path StorePath(std::string_view file);

}  // namespace platform::services
