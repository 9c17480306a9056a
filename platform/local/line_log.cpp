#include "platform/local/line_log.h"

#include <utility>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace platform {

using namespace engine;

LineLog::LineLog(std::filesystem::path file, uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

void LineLog::Append(const Json& record) {
  const std::string line = record.Dump() + '\n';
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(_file, error);
  if (!error && size + line.size() > _maxBytes) std::filesystem::rename(_file, Older(), error);
  try {
    CreatePrivateFolder(_file.parent_path());
    AppendToFile(_file, line);
  } catch (const IoError& failure) {
    if (!std::exchange(_hasFailed, true)) Log::Warning("{}", failure.what());
  }
}

void LineLog::Erase() {
  std::error_code ignored;
  std::filesystem::remove(_file, ignored);
  std::filesystem::remove(Older(), ignored);
}

}  // namespace platform
