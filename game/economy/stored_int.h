#pragma once

#include <string_view>

namespace pondero {

// The fallback for an absent key. Throws FormatError for a key that holds anything but a number.
int ReadStoredInt(std::string_view key, int fallback = 0);

// Flushes the settings. Throws IoError if they did not reach the disk.
void FlushSettingsOrThrow();

}  // namespace pondero
