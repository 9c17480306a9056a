#include "platform/local/line_log.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace platform {

using namespace engine;

LineLog::LineLog(std::filesystem::path file, uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

// The file's size is looked up once and then followed, and its folder made only when the file
// cannot be opened without it: a record is a line or two at a stage's end, and the looks cost more
// than the writing. Whatever else deletes the file only makes it turn over sooner.
void LineLog::Append(const Json& record) {
  const std::string line = record.Dump() + '\n';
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
      // Nothing was written if the file could not be opened. One that is no plain file, such as a
      // link or a pipe, is set aside and begun again.
      if (SetAsideIfStrange(_file)) {
        Log::Warning("{} was not a plain file and has been set aside", _file.string());
      } else if (std::filesystem::is_directory(_file.parent_path(), error)) {
        throw;
      }
      CreatePrivateFolder(_file.parent_path());
      AppendToFile(_file, line);
    }
    *_size += line.size();
  } catch (const IoError& failure) {
    _size.reset();
    if (!std::exchange(_hasFailed, true)) Log::Warning("{}", failure.what());
  }
}

void LineLog::Erase() {
  _size = 0;
  std::error_code ignored;
  std::filesystem::remove(_file, ignored);
  std::filesystem::remove(Older(), ignored);
}

}  // namespace platform
