#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pondero {

// The UTF-16 code units of UTF-8 text: the quest's hashes and seeds are defined over them, so that
// a run drawn elsewhere from the same id gives the same numbers. A malformed byte counts as U+FFFD.
inline std::vector<uint16_t> Utf16Units(std::string_view text) {
  std::vector<uint16_t> units;
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80       ? 1
                       : byte >> 5 == 6  ? 2
                       : byte >> 4 == 14 ? 3
                       : byte >> 3 == 30 ? 4
                                         : 0;
    if (length == 0 || i + length > text.size()) {
      units.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (point >= 0x10000) {
      point -= 0x10000;
      units.push_back(static_cast<uint16_t>(0xD800 + (point >> 10)));
      units.push_back(static_cast<uint16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      units.push_back(static_cast<uint16_t>(point));
    }
  }
  return units;
}

}  // namespace pondero
