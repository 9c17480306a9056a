#pragma once

#include <string>
#include <string_view>

#include "engine/base/seam.h"

namespace platform {

// The platform layer knows no languages, so the game lends the stand-ins its texts
// (content/text/stand_ins.*.yaml). Until it does, a text shows as its key.
class IStandInTexts {
 public:
  virtual ~IStandInTexts() = default;
  virtual std::string Text(std::string_view key) { return std::string(key); }
};

inline std::string StandInText(std::string_view key) {
  return engine::Seam<IStandInTexts>().Text(key);
}

}  // namespace platform
