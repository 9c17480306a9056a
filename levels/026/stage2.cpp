/*
 * Merges triangles by hiding the dropped one and showing as many hidden children on the one
 * beneath, then fits the collider to the grown shape. Five merges finish the stage.
 */
#include "levels/026/shapes_stage.h"

namespace pondero {

// Six triangles merge into a hexagon. Each carries the other five as hidden children.
class Level26Stage2 : public Level26ShapesStage {
  static constexpr int kMerges = 5;
  static constexpr float kMergedRadius = 1.5f;

  int _count = 0;

  void OnShapeDropped(Ref<Object> shape, const List<Ref<Object>>& others) override {
    const Ref<Object> target = TakeTriangle(shape, others, kTriangle);
    if (!target) return;

    // The shape is hidden by now, but its children keep their own active flags. If 2 are active,
    // the first 2 hidden children of the target are shown.
    int pieces = GetActiveSelfChildCount(shape);
    for (auto piece : target->Children()) {
      if (!piece->IsActiveSelf() && pieces-- > 0) piece->Show();
    }
    UpdateColliderBounds(target);
    if (++_count == kMerges) Complete();
  }

  static void UpdateColliderBounds(Ref<Object> merged) {
    const auto pieces = merged->GetAllInChildren<Sprite>();
    if (pieces.empty()) return;
    Box bounds = pieces[0]->Bounds();
    for (auto piece : pieces) bounds = bounds.Including(piece->Bounds());
    const auto collider = merged->Get<CircleCollider>();
    collider->offset = merged->ToLocal(bounds.Center()).XY();
    collider->SetRadius(kMergedRadius);
  }
};

REGISTER_COMPONENT(Level26Stage2);

}  // namespace pondero
