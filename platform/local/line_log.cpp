#include "platform/local/line_log.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace platform {

using namespace engine;

LineLog::LineLog(std::filesystem::path file, uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

namespace {

// A log that does not begin with a record was not written by the game: what is added to it would
// be lost in the junk. Only its first line is looked at, as the file may be large.
bool BeginsWithJunk(const std::filesystem::path& file) {
  constexpr size_t kLongestLine = 64 << 10;
  if (!IsAbsentOrPlainFile(file)) return true;
  std::string start;
  try {
    start = ReadFileStart(file, kLongestLine);
  } catch (const IoError&) {
    return std::filesystem::exists(file);  // Not there yet, or gone meanwhile, is no damage.
  }
  if (start.empty()) return false;
  const size_t end = start.find('\n');
  if (end == std::string::npos) return true;
  const std::optional<Json> first = Json::TryParse(start.substr(0, end));
  return !first || !first->IsObject();
}

// It is there, and the game cannot append to it: another kind of file, another user's, or one
// whose mode shuts the player out.
bool CannotBeAppendedTo(const std::filesystem::path& file) {
  if (!IsAbsentOrPlainFile(file)) return true;
  // Read-only media shut out every file alike, and leave this one whole.
  return access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0 && errno != EROFS;
}

}  // namespace

// The file's size is looked up once and then followed, and its folder made only when the file
// cannot be opened without it: a record is a line or two at a stage's end, and the looks cost more
// than the writing. Whatever else deletes the file only makes it turn over sooner.
void LineLog::Append(const Json& record) {
  const std::string line = record.Dump() + '\n';
  if (!std::exchange(_isChecked, true) && BeginsWithJunk(_file)) SetAsideDamaged();
  std::error_code error;
  if (!_size) _size = std::filesystem::file_size(_file, error);
  if (error) _size = 0;
  if (*_size > 0 && *_size + line.size() > _maxBytes) {
    std::filesystem::rename(_file, Older(), error);
    _size = 0;
  }
  try {
    try {
      AppendToFile(_file, line);
    } catch (const IoError&) {
      // Nothing was written if the file could not be opened. One that the game cannot append to
      // is set aside and begun again; a disk that fails a write is no fault of the file's.
      if (CannotBeAppendedTo(_file)) {
        SetAsideDamaged();
      } else if (std::filesystem::is_directory(_file.parent_path(), error)) {
        throw;
      }
      CreatePrivateFolder(_file.parent_path());
      AppendToFile(_file, line);
      _size = 0;
    }
    *_size += line.size();
  } catch (const IoError& failure) {
    _size.reset();
    if (!std::exchange(_hasFailed, true)) Log::Warning("{}", failure.what());
  }
}

void LineLog::SetAsideDamaged() {
  SetAside(_file);
  _size = 0;
  // Where it could not be moved nor removed, the append that follows fails and says so once.
  std::error_code error;
  if (std::filesystem::symlink_status(_file, error).type() != std::filesystem::file_type::not_found)
    return;
  Log::Warning("{} was damaged and has been set aside as {}.damaged", _file.string(),
               _file.filename().string());
}

void LineLog::Erase() {
  _size = 0;
  std::error_code ignored;
  std::filesystem::remove(_file, ignored);
  std::filesystem::remove(Older(), ignored);
}

}  // namespace platform
