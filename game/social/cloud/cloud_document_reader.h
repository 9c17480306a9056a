#pragma once

#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/json.h"
#include "game/libs/prelude.h"

// Reads the cloud progress document as it is stored, for every feature that reads it.
namespace pondero::CloudDocumentReader {

// The JSON text stored under "pondero_progress_v1"; "" for a blank value and nothing when nothing
// is stored. Any other failure throws.
Task<std::optional<std::string>> ReadTextAsync(CancellationToken token = {});
// A stored value as JSON text: a value that is a quoted JSON text is unwrapped once.
std::optional<std::string> ToJsonString(const Json& rawValue);

}  // namespace pondero::CloudDocumentReader
