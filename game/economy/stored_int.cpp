/*
 * Reads and saves settings strictly: a value of the wrong kind or a failed flush becomes an
 * exception, not a default that could pass for real data.
 */
#include "game/economy/stored_int.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/storage/settings.h"
#include "game/libs/prelude.h"

namespace pondero {

int ReadStoredInt(std::string_view key, int fallback) {
  if (!Settings::Has(key)) return fallback;
  if (const std::optional<int> value = Settings::TryGetInt(key)) return *value;
  throw FormatError(fmt::format("'{}' holds no whole number.", key));
}

void FlushSettingsOrThrow() {
  if (!Settings::Flush()) throw IoError("The settings could not be saved.");
}

}  // namespace pondero
