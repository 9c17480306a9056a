#include "levels/026/shapes_stage.h"

namespace pondero {

// A pentagon with a triangle on each side is a star.
class Level26Stage3 : public Level26ShapesStage {
  static constexpr int kPoints = 5;

  Ref<Object> pentagon;
  FIELDS(Level26ShapesStage, pentagon)
  int _count = 0;

  void OnShapeDropped(Ref<Object> shape, const List<Ref<Object>>& others) override {
    if (!TakeTriangle(shape, others, kPentagon)) return;
    pentagon->Child(_count)->Show();
    if (++_count == kPoints) Complete();
  }
};

REGISTER_COMPONENT(Level26Stage3);

}  // namespace pondero
