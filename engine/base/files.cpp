#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  const std::string reason = std::generic_category().message(errno);
  throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), reason));
}

struct Descriptor {
  explicit Descriptor(int id) : id(id) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (id >= 0) close(id);
  }
  const int id;
};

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

std::string ReadFile(const fs::path& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.id < 0) Fail("read", path);
  std::string bytes;
  char chunk[16 << 10];
  while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.id, chunk, sizeof chunk))) {
    if (count < 0) Fail("read", path);
    bytes.append(chunk, count);
  }
  return bytes;
}

std::optional<std::string> TryReadFile(const fs::path& path) {
  try {
    return ReadFile(path);
  } catch (const IoError&) {
    return std::nullopt;
  }
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, fs::perms mode) {
  CreatePrivateFolder(path.parent_path());
  std::string temporary = path.string() + ".part-XXXXXX";
  const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.id < 0) Fail("write", path);
  if (fchmod(file.id, static_cast<mode_t>(mode)) != 0 || !WriteAll(file, bytes) ||
      fdatasync(file.id) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    unlink(temporary.c_str());
    errno = reason;
    Fail("write", path);
  }
}

void AppendToFile(const fs::path& path, std::string_view bytes) {
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (file.id < 0 || !WriteAll(file, bytes)) Fail("write", path);
}

void CreatePrivateFolder(const fs::path& path) {
  std::error_code ignored;
  if (path.empty() || fs::is_directory(path, ignored)) return;
  CreatePrivateFolder(path.parent_path());
  if (mkdir(path.c_str(), 0700) == 0) return;
  // Another thread may have made it meanwhile.
  if (errno != EEXIST || !fs::is_directory(path, ignored)) Fail("make the folder", path);
}

}  // namespace engine
