#include "levels/120/ball_stage.h"

namespace pondero {

// A purple middle that green darkens to black, and a bottom that green and then blue turn grey.
class Level120Stage3 final : public Level120BallStage {};

REGISTER_COMPONENT(Level120Stage3);

}  // namespace pondero
