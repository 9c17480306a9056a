#include "levels/026/shapes_stage.h"

namespace pondero {

// Two rings, rim to rim, are an 8.
class Level26Stage1 : public Level26ShapesStage {
  static constexpr float kGap = 0.05f;

  void OnShapeDropped(Ref<Object> shape, const List<Ref<Object>>& others) override {
    const auto isRing = [](auto object) { return object->HasTag(kRing); };
    if (!isRing(shape) || !std::ranges::all_of(others, isRing)) return MistakeAt(shape);

    Play(popSFX);
    const Vec2 centre = others[0]->Position().XY();
    const float reach = others[0]->Get<CircleCollider>()->Radius() * shape->Scale().x + kGap;
    shape->SetPosition(centre + (shape->Position().XY() - centre).Normalized() * reach);
    Complete();
  }
};

REGISTER_COMPONENT(Level26Stage1);

}  // namespace pondero
