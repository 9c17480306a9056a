/*
 * Reads and writes files through raw descriptors and turns system errors into IoError. Reads and
 * appends pass through OpenRegular, which checks the opened file itself before a byte moves, while
 * a full rewrite goes to a temporary file that is renamed over the target. Fail takes its reason
 * from errno, so nothing may disturb errno between a failed call and Fail. The functions that set
 * things aside clear the way for the game's own files and folders, and CreatePrivateFolder then
 * makes what is missing.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  const std::string reason = std::generic_category().message(errno);
  throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), reason));
}

// Owns one descriptor and closes it once: a move leaves -1 behind, which the destructor skips.
struct Descriptor {
  explicit Descriptor(int id) : id(id) {}
  Descriptor(Descriptor&& other) noexcept : id(std::exchange(other.id, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (id >= 0) close(id);
  }
  int id;
};

// Opened without waiting, as a pipe would make it wait, and only if it is a regular file. One of
// the game's own (opened without following a link) must also be the player's: another user's file
// in its place was planted there.
Descriptor OpenRegular(const fs::path& path, int flags, std::string_view action, mode_t mode = 0) {
  Descriptor file(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode));
  if (file.id < 0) Fail(action, path);
  struct stat status{};
  // Asks about the open descriptor and not the path, so the file checked is the very file used
  // later, even if the path is replaced in between.
  if (fstat(file.id, &status) != 0) Fail(action, path);
  if (!S_ISREG(status.st_mode)) {
    throw IoError(fmt::format("cannot {} {}: it is not a regular file", action, path.string()));
  }
  if ((flags & O_NOFOLLOW) && status.st_uid != geteuid()) {
    throw IoError(fmt::format("cannot {} {}: another user owns it", action, path.string()));
  }
  // Reads and writes of a regular file wait as they always do.
  fcntl(file.id, F_SETFL, fcntl(file.id, F_GETFL) & ~O_NONBLOCK);
  return file;
}

std::string ReadRegular(const fs::path& path, size_t maxBytes, int moreFlags) {
  const Descriptor file = OpenRegular(path, O_RDONLY | moreFlags, "read");
  std::string bytes;
  char chunk[16 << 10];
  // Zero is the end of the file and ends the loop; -1 counts as true, so a failure gets into the
  // body and is thrown there. An interrupted read is simply repeated.
  while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.id, chunk, sizeof chunk))) {
    if (count < 0) Fail("read", path);
    // Tested before appending, so a file that grows while it is read is stopped too. With a limit
    // of 20000, a file of 20001 bytes passes with its first 16384 and throws at the remaining
    // 3617; one of exactly 20000 is accepted.
    if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
      throw IoError(
          fmt::format("cannot read {}: it is larger than {} bytes", path.string(), maxBytes));
    }
    bytes.append(chunk, count);
  }
  return bytes;
}

// A write may take fewer bytes than it was given, so the rest is offered again until none is left.
// On false, errno still holds the reason for the caller.
bool WriteAll(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(file.id, bytes.data(), bytes.size()));
    if (count < 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

}  // namespace

bool FileExists(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::string ReadFile(const fs::path& path, size_t maxBytes) {
  return ReadRegular(path, maxBytes, 0);
}

std::optional<std::string> TryReadFile(const fs::path& path, size_t maxBytes) {
  try {
    return ReadFile(path, maxBytes);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

std::string ReadOwnFile(const fs::path& path, size_t maxBytes) {
  return ReadRegular(path, maxBytes, O_NOFOLLOW);
}

std::optional<std::string> TryReadOwnFile(const fs::path& path, size_t maxBytes) {
  try {
    return ReadOwnFile(path, maxBytes);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

std::string ReadContentFile(const fs::path& path) {
  try {
    return ReadFile(path, kMaxContentBytes);
  } catch (const IoError& error) {
    throw ContentError(path.string(), 1, error.what());
  }
}

namespace {

std::string ReadStart(const fs::path& path, size_t count, int moreFlags) {
  const Descriptor file = OpenRegular(path, O_RDONLY | moreFlags, "read");
  std::string bytes(count, '\0');
  const ssize_t read = TEMP_FAILURE_RETRY(::read(file.id, bytes.data(), count));
  if (read < 0) Fail("read", path);
  // One read is enough for a header; a file shorter than `count` gives a shorter string, without
  // the zeros it was filled with.
  bytes.resize(static_cast<size_t>(read));
  return bytes;
}

}  // namespace

std::string ReadFileStart(const fs::path& path, size_t count) {
  // Held to the rules for the game's own files, so a link or another user's file throws;
  // ReadContentFileStart follows links.
  return ReadStart(path, count, O_NOFOLLOW);
}

std::string ReadContentFileStart(const fs::path& path, size_t count) {
  try {
    return ReadStart(path, count, 0);
  } catch (const IoError& error) {
    throw ContentError(path.string(), 1, error.what());
  }
}

bool IsAbsentOrPlainFile(const fs::path& path) {
  struct stat status{};
  // lstat looks at a link itself, so a link that leads nowhere counts as present. A failure other
  // than ENOENT gives false, as it does not prove absence.
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

void SetAside(const fs::path& path) {
  const fs::path aside = path.string() + ".damaged";
  std::error_code ignored;
  // The earlier `.damaged` goes first, since a rename cannot replace a folder that has content.
  fs::remove_all(aside, ignored);
  fs::rename(path, aside, ignored);
  // A successful rename clears the error, so this runs only when the move failed: the path is then
  // freed by deleting what stands there.
  if (ignored) fs::remove_all(path, ignored);
}

bool SetAsideIfStrange(const fs::path& path) {
  if (IsAbsentOrPlainFile(path)) return false;
  SetAside(path);
  return true;
}

bool MakeOwnFolder(const fs::path& path) {
  struct stat status{};
  const bool strange =
      lstat(path.c_str(), &status) == 0 && (!S_ISDIR(status.st_mode) || status.st_uid != geteuid());
  if (strange) SetAside(path);
  CreatePrivateFolder(path);
  return strange;
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, fs::perms mode) {
  CreatePrivateFolder(path.parent_path());
  std::string temporary = path.string() + ".part-XXXXXX";
  const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.id < 0) Fail("write", path);
  // The order matters: the mode is set before any content is in the file, and the content is on
  // the disk before the rename makes it visible under the real name. The first step that fails
  // skips the rest.
  if (fchmod(file.id, static_cast<mode_t>(mode)) != 0 || !WriteAll(file, bytes) ||
      fdatasync(file.id) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
    // unlink may change errno, which Fail still needs.
    const int reason = errno;
    unlink(temporary.c_str());
    errno = reason;
    Fail("write", path);
  }
}

void AppendToFile(const fs::path& path, std::string_view bytes) {
  const Descriptor file =
      OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, "write", 0600);
  if (!WriteAll(file, bytes)) Fail("write", path);
}

void CreatePrivateFolder(const fs::path& path) {
  std::error_code ignored;
  // Ends the climb to the parents: for a missing "a/b" it goes to "a", then to the empty path, and
  // makes the folders on the way back.
  if (path.empty() || fs::is_directory(path, ignored)) return;
  CreatePrivateFolder(path.parent_path());
  if (mkdir(path.c_str(), 0700) == 0) return;
  // Another thread may have made it meanwhile.
  if (errno != EEXIST || !fs::is_directory(path, ignored)) Fail("make the folder", path);
}

}  // namespace engine
