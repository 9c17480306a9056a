#pragma once

#include <optional>

#include "engine/base/enum_names.h"
#include "game/config/records/booster_type.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class RewardKind { Bulb, Skip, Hint, SuperHint, EternalLife, AdFree, ArenaPoint };
ENUM_NAMES(RewardKind, Bulb, Skip, Hint, SuperHint, EternalLife, AdFree, ArenaPoint)

// Each names a style in content/flights/layer.yaml.
enum class RewardFlightStyleId { Stream, Burst, Hero, Purchase, BoosterPack, BoosterPackStock };
ENUM_NAMES(RewardFlightStyleId, Stream, Burst, Hero, Purchase, BoosterPack, BoosterPackStock)

struct RewardGrant {
  RewardKind Kind = RewardKind::Bulb;
  int Amount = 0;                                 // Only a positive amount flies.
  std::optional<RewardFlightStyleId> Style = {};  // Unset: the kind's own.
};

namespace RewardKinds {
RewardKind Of(BoosterType type);
}

}  // namespace pondero
