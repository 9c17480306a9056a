#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder that holds content/, levels/, stock/ and sounds/: share/pondero beside the program or
// one folder above it.
const std::filesystem::path& AssetRoot();
// An absolute path is returned as it is.
std::filesystem::path AssetPath(const std::filesystem::path& relative);
// For messages: "levels/001/scene.yaml" rather than the whole path.
std::string ShortAssetPath(std::string_view path);

// The folder of everything stored for the player. Set once at start-up, when the links on the way
// to it are resolved: those are the player's to make, while within it none is ever followed.
void SetDataRoot(const std::filesystem::path& folder);
// A folder as the player named it, absolute, with the links on its way resolved.
std::filesystem::path ResolvedFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataRoot();
std::filesystem::path DataPath(const std::filesystem::path& relative);

}  // namespace engine
