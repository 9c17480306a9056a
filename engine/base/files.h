#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.h"

// Whole-file reading and writing. Safe on any thread; failures throw IoError with path and reason.
namespace engine {

constexpr auto kOwnerOnly = std::filesystem::perms(0600);

// What a whole-file read takes at most, unless told otherwise.
constexpr size_t kMaxReadBytes = 256 << 20;

bool FileExists(const std::filesystem::path& path);
// Only a regular file is read, never a pipe or a device, and never more than `maxBytes`.
std::string ReadFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);
std::optional<std::string> TryReadFile(const std::filesystem::path& path,
                                       size_t maxBytes = kMaxReadBytes);  // Never throws.
// The same for a file of the game's own, in the data folder: a link there, or a file that another
// user owns, is refused, as nobody but the game should have put anything there.
std::string ReadOwnFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);
std::optional<std::string> TryReadOwnFile(const std::filesystem::path& path,
                                          size_t maxBytes = kMaxReadBytes);
// What a content file (a scene, a text, a picture sheet...) may hold at most.
constexpr size_t kMaxContentBytes = 64 << 20;
// A content file: only a regular file within that size, so that a pipe or a device put in its
// place never stalls the game. Throws ContentError.
std::string ReadContentFile(const std::filesystem::path& path);
// Its first bytes, up to `count`, as for a header.
std::string ReadContentFileStart(const std::filesystem::path& path, size_t count);
// The first bytes, up to `count`.
std::string ReadFileStart(const std::filesystem::path& path, size_t count);
// Absent, or a regular file of the player's that is no link: what the game may take as its own.
bool IsAbsentOrPlainFile(const std::filesystem::path& path);
// Moves it to `path.damaged`, in place of whatever was there before. Never throws.
void SetAside(const std::filesystem::path& path);
// A file of the game's own that is something else, such as a link, a pipe, a folder or another
// user's file, is set aside, so that the game can make it anew. Gives whether it was. Never throws.
bool SetAsideIfStrange(const std::filesystem::path& path);
// A folder of the game's own: whatever else stands in its place (a file, a pipe, a link even to a
// folder, another user's folder) is set aside, and the folder is made, for the player alone, if
// it is missing. Gives whether something was set aside. Throws IoError if it cannot be made.
bool MakeOwnFolder(const std::filesystem::path& path);

// Writes beside the file and renames, so that a kill or a full disk leaves the old content or the
// new, never a mix. Makes the folder if it is missing.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::filesystem::perms mode = kOwnerOnly);
// Appends to a regular file of the game's own, never through a link.
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Makes the folder, for its owner alone, and any missing above it. One that exists is left as is.
void CreatePrivateFolder(const std::filesystem::path& path);

}  // namespace engine
