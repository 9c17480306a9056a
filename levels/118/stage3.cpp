#include "levels/118/shape_stage.h"

namespace pondero {

// Pop shapes until one of each kind is left.
class Level118Stage3 : public Level118ShapeStage {
  FIELDS(Level118ShapeStage)
};

REGISTER_COMPONENT(Level118Stage3);

}  // namespace pondero
