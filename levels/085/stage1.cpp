#include "levels/085/greta_stage.h"

namespace pondero {

// Light the wall torches in the order that the sign gives.
class Level85Stage1 : public Level85TorchStage {
  FIELDS(Level85TorchStage)

  float SuccessDelay() const override { return 0.7f; }
};

REGISTER_COMPONENT(Level85Stage1);

}  // namespace pondero
