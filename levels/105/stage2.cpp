#include "levels/105/tap_stage.h"

namespace pondero {

// Four candles lit at once and blown out one by one: the tallest burned the shortest.
class Level105Stage2 final : public Level105TapStage {};

REGISTER_COMPONENT(Level105Stage2);

}  // namespace pondero
