#include "levels/120/ball_stage.h"

namespace pondero {

// A white ball to be purple, red and blue, with no purple paint: blue, then red on the top alone.
class Level120Stage2 final : public Level120BallStage {};

REGISTER_COMPONENT(Level120Stage2);

}  // namespace pondero
