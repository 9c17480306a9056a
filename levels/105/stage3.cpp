#include "levels/105/tap_stage.h"

namespace pondero {

// Four animals drawn at any size: the mouse is the smallest whatever its picture.
class Level105Stage3 final : public Level105TapStage {};

REGISTER_COMPONENT(Level105Stage3);

}  // namespace pondero
