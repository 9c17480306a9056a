/*
 * Ties each booster type to its id and its tutorial in one table that the lookups scan. A type
 * without a row is an error and throws, while an id that matches no row gives nothing.
 */
#include "game/economy/boosters/booster_ids.h"

#include <algorithm>

#include "engine/base/error.h"

namespace pondero {
namespace {

struct BoosterNames {
  BoosterType type;
  std::string_view id;
  std::string_view tutorial;
};

constexpr std::array kNames{
    BoosterNames{BoosterType::Hint, BoosterIds::Hint, BoosterTutorialIds::Hint},
    BoosterNames{BoosterType::SuperHint, BoosterIds::SuperHint, BoosterTutorialIds::SuperHint},
    BoosterNames{BoosterType::Skip, BoosterIds::Skip, BoosterTutorialIds::Skip},
};
// Stops the build when a booster is added to one list alone. Only the lengths are compared, so
// each row must still name a type of its own.
static_assert(kNames.size() == BoosterIds::All.size());

// `unknown` is the message of the exception, not a name to fall back on.
const BoosterNames& NamesOf(BoosterType type, std::string_view unknown) {
  const auto names = std::ranges::find(kNames, type, &BoosterNames::type);
  if (names == kNames.end()) throw engine::OutOfRangeError(std::string(unknown));
  return *names;
}

}  // namespace

std::string_view BoosterIds::ToId(BoosterType type) {
  return NamesOf(type, "Unknown booster type.").id;
}

std::optional<BoosterType> BoosterIds::TryParse(std::string_view id) {
  // Matches the id column exactly: "hint" is found, "Hint" and "booster_hint" are not.
  const auto names = std::ranges::find(kNames, id, &BoosterNames::id);
  if (names == kNames.end()) return std::nullopt;
  return names->type;
}

std::string_view BoosterTutorialIds::TutorialFor(BoosterType type) {
  return NamesOf(type, "Every booster has a tutorial.").tutorial;
}

}  // namespace pondero
