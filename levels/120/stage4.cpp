#include "levels/120/ball_stage.h"

namespace pondero {

// Paint only mixes: a dip that cannot mix with an uncovered part is a mistake, and the part stays.
class Level120Stage4 final : public Level120BallStage {};

REGISTER_COMPONENT(Level120Stage4);

}  // namespace pondero
