#include "levels/105/tap_stage.h"

namespace pondero {

// Three tangled ropes: only the one from the right-hand handle reaches the bell.
class Level105Stage4 final : public Level105TapStage {};

REGISTER_COMPONENT(Level105Stage4);

}  // namespace pondero
