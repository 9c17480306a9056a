#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/base/json.h"

namespace platform {

// A file of one JSON object a line. When it is full it becomes FILE.1, replacing the one before,
// so the two together stay bounded. A disk that fails is logged once and otherwise ignored. A file
// that is damaged (junk, or one that cannot be appended to) is set aside as FILE.damaged, and
// begun again.
class LineLog {
 public:
  LineLog(std::filesystem::path file, uintmax_t maxBytes);

  void Append(const engine::Json& record);
  void Erase();

 private:
  std::filesystem::path Older() const { return _file.string() + ".1"; }
  void SetAsideDamaged();

  std::filesystem::path _file;
  uintmax_t _maxBytes;
  std::optional<uintmax_t> _size;  // Of the file, once looked up.
  bool _hasFailed = false;
  bool _isChecked = false;  // For damage, at the first record.
};

}  // namespace platform
