#include "levels/026/shapes_stage.h"

namespace pondero {

// Two rings, rim to rim, are an 8. What counts is the shape that the drop lies on most, the
// nearest: an 8 made by hand may also graze a third shape.
class Level26Stage1 : public Level26ShapesStage {
  static constexpr float kGap = 0.05f;

  void OnShapeDropped(Ref<Object> shape, const List<Ref<Object>>& others) override {
    const auto isRing = [](auto object) { return object->HasTag(kRing); };
    const Vec2 at = shape->Position().XY();
    const Ref<Object> under = *std::ranges::min_element(
        others, {}, [&](const Ref<Object>& other) { return Distance(other->Position().XY(), at); });
    if (!isRing(shape) || !isRing(under)) return WrongDrop(shape);

    Play(popSFX);
    const Vec2 centre = under->Position().XY();
    const float reach = under->Get<CircleCollider>()->Radius() * shape->Scale().x + kGap;
    shape->SetPosition(centre + (shape->Position().XY() - centre).Normalized() * reach);
    Complete();
  }
};

REGISTER_COMPONENT(Level26Stage1);

}  // namespace pondero
