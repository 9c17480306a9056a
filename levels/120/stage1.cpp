#include "levels/120/ball_stage.h"

namespace pondero {

// A white ball to be red at its ends: the belt keeps the middle white.
class Level120Stage1 final : public Level120BallStage {};

REGISTER_COMPONENT(Level120Stage1);

}  // namespace pondero
