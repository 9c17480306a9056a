#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.h"

// Whole-file reading and writing. Safe on any thread; failures throw IoError with path and reason.
namespace engine {

constexpr auto kOwnerOnly = std::filesystem::perms(0600);

bool FileExists(const std::filesystem::path& path);
std::string ReadFile(const std::filesystem::path& path);
std::optional<std::string> TryReadFile(const std::filesystem::path& path);  // Never throws.

// Writes beside the file and renames, so that a kill or a full disk leaves the old content or the
// new, never a mix. Makes the folder if it is missing.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::perms mode = kOwnerOnly);
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Makes the folder, for its owner alone, and any missing above it. One that exists is left as is.
void CreatePrivateFolder(const std::filesystem::path& path);

}  // namespace engine
