#include "levels/023/contest_stage.h"

namespace pondero {

// Pick any hand, then keep a finger on the third eye.
class Level23Stage1 : public Level23EyeStage {};

REGISTER_COMPONENT(Level23Stage1);

}  // namespace pondero
