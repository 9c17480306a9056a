#include "levels/120/ball_stage.h"

namespace pondero {

// Green blackens the purple top but would cover the grey middle; red reddens that and browns the
// bottom.
class Level120Stage5 final : public Level120BallStage {};

REGISTER_COMPONENT(Level120Stage5);

}  // namespace pondero
