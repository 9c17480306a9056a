#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/seam.h"

namespace platform {

// The platform layer knows no languages, so the game lends the stand-ins its texts
// (content/text/stand_ins.*.yaml). Until it does, a text shows as its key.
class IStandInTexts {
 public:
  virtual ~IStandInTexts() = default;
  virtual std::string Text(std::string_view key) { return std::string(key); }

  // Raised when the texts read otherwise, as after a change of language, for a stand-in that is
  // up at that moment.
  engine::Event<> changed;
};

inline std::string StandInText(std::string_view key) {
  return engine::Seam<IStandInTexts>().Text(key);
}

}  // namespace platform
