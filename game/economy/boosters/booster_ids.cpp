#include "game/economy/boosters/booster_ids.h"

#include "engine/base/error.h"

namespace pondero {

std::string_view BoosterIds::ToId(BoosterType type) {
  switch (type) {
    case BoosterType::Hint:
      return Hint;
    case BoosterType::SuperHint:
      return SuperHint;
    case BoosterType::Skip:
      return Skip;
  }
  throw engine::OutOfRangeError("Unknown booster type.");
}

std::optional<BoosterType> BoosterIds::TryParse(std::string_view id) {
  for (const BoosterType type : All) {
    if (ToId(type) == id) return type;
  }
  return std::nullopt;
}

std::string_view BoosterTutorialIds::TutorialFor(BoosterType type) {
  switch (type) {
    case BoosterType::Hint:
      return Hint;
    case BoosterType::SuperHint:
      return SuperHint;
    case BoosterType::Skip:
      return Skip;
  }
  throw engine::OutOfRangeError("Every booster has a tutorial.");
}

}  // namespace pondero
