#include "engine/ui/mirrored.h"

#include "engine/base/global.h"
#include "engine/ui/layout/grid.h"
#include "engine/ui/layout/stack.h"
#include "engine/ui/rect.h"

namespace engine {

REGISTER_COMPONENT(Mirrored);

namespace {

struct Direction {
  bool isRightToLeft = false;
  Event<> onChanged;
};

Vec2 MirroredSpot(Vec2 spot) { return {1 - spot.x, spot.y}; }

// The room between the box and the span of its anchors, with any offset of the box in it.
Margins MarginsOf(Rect& rect) {
  const Box parent = rect.ParentBox();
  const Anchors& anchors = rect.GetAnchors();
  const Box span{parent.min + parent.Size() * anchors.min,
                 parent.min + parent.Size() * anchors.max};
  const Vec2 at = rect.LocalPosition().XY();
  const Box box{at + rect.LocalBox().min, at + rect.LocalBox().max};
  return {box.min - span.min, span.max - box.max};
}

void MirrorRect(Rect& rect) {
  const Anchors anchors = rect.GetAnchors();
  Margins margins = MarginsOf(rect);
  std::swap(margins.low.x, margins.high.x);
  const Vec2 position = rect.AnchoredPosition();
  rect.SetPivot(MirroredSpot(rect.Pivot()));
  rect.SetAnchors({{1 - anchors.max.x, anchors.min.y}, {1 - anchors.min.x, anchors.max.y}});
  rect.SetMargins(margins);
  // Along a stretched axis the margins have taken up the offset.
  rect.SetAnchoredPosition({anchors.Stretches(Axis::Horizontal) ? 0 : -position.x,
                            anchors.Stretches(Axis::Vertical) ? 0 : position.y});
}

}  // namespace

bool ReadingDirection::IsRightToLeft() { return Global<Direction>().isRightToLeft; }

void ReadingDirection::Set(bool rightToLeft) {
  Direction& direction = Global<Direction>();
  if (std::exchange(direction.isRightToLeft, rightToLeft) != rightToLeft) direction.onChanged();
}

Event<>& ReadingDirection::OnChanged() { return Global<Direction>().onChanged; }

void Mirrored::OnCreate() {
  On(ReadingDirection::OnChanged(), [this] { Follow(); });
  Follow();
}

// Mirroring twice gives back what there was, so it is done only when the direction differs.
void Mirrored::Follow() {
  if (_isMirrored == ReadingDirection::IsRightToLeft()) return;
  _isMirrored = !_isMirrored;
  if (const Ref<Rect> rect = Get<Rect>()) MirrorRect(*rect);
  if (const Ref<LayoutGroup> group = Get<LayoutGroup>()) {
    std::swap(group->padding.low.x, group->padding.high.x);
    group->align = MirroredSpot(group->align);
  }
  if (const Ref<Row> row = Get<Row>()) row->reverse = !row->reverse;
  if (const Ref<Grid> grid = Get<Grid>()) grid->startCorner = MirroredSpot(grid->startCorner);
  if (flip) {
    const Vec3 scale = Scale();
    SetScale({-scale.x, scale.y, scale.z});
  }
}

}  // namespace engine
