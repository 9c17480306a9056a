#include "levels/118/shape_stage.h"

namespace pondero {

// Pop all three triangles: the third hides under the star, whose tip gives it away.
class Level118Stage2 : public Level118ShapeStage {
  FIELDS(Level118ShapeStage)
};

REGISTER_COMPONENT(Level118Stage2);

}  // namespace pondero
