#pragma once

#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/base/error.h"

namespace platform {

// How a stand-in takes being started: well, with an error, or by never answering.
enum class SdkStart { Ok, Fail, Silent };
ENUM_NAMES(SdkStart, Ok, Fail, Silent)

// Whether the stand-in is to answer. Throws if it is set to fail.
inline bool Starts(SdkStart start, std::string_view name) {
  if (start == SdkStart::Fail) {
    throw engine::InvalidOperationError(fmt::format("The {} stand-in is set to fail.", name));
  }
  return start == SdkStart::Ok;
}

}  // namespace platform
