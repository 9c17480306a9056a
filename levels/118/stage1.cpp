#include "levels/118/shape_stage.h"

namespace pondero {

// Pop every square: the one that stands on its corner is a square as well, and the long box is not.
class Level118Stage1 : public Level118ShapeStage {
  FIELDS(Level118ShapeStage)
};

REGISTER_COMPONENT(Level118Stage1);

}  // namespace pondero
