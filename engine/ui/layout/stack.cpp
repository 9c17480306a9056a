/*
 * Sizes and places children in two separate passes, one along the stack's direction and one across
 * it. Arrange picks the pass for the axis it is given, and both hand their results to Rect::Place.
 * PreferredSize adds lengths and gaps along the direction but takes the largest child across it,
 * then adds the padding.
 */
#include "engine/ui/layout/stack.h"

namespace engine {

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);

namespace {

float GrowthOf(const Ref<Rect>& rect) {
  const Ref<LayoutItem> item = rect->Get<LayoutItem>();
  // A negative weight counts as 0, so such an item keeps its own size.
  return item ? std::max(item->grow, 0.f) : 0;
}

}  // namespace

float Stack::PreferredSize(Axis axis) {
  const List<Ref<Rect>> items = Items();
  float length = axis == _direction ? SpanOf(axis, items.Count(), 0) : 0;
  for (const Ref<Rect>& item : items) {
    const float own = Along(axis, item->Size());
    length = axis == _direction ? length + own : std::max(length, own);
  }
  return length + Along(axis, padding.Total());
}

void Stack::Arrange(Axis axis) {
  if (axis == _direction) {
    ArrangeAlong(Items());
  } else {
    ArrangeAcross(Items());
  }
}

void Stack::ArrangeAlong(List<Ref<Rect>> items) {
  const Axis axis = _direction;
  float fixed = SpanOf(axis, items.Count(), 0), shares = 0;
  for (const Ref<Rect>& item : items) {
    shares += GrowthOf(item);
    if (GrowthOf(item) == 0) fixed += Along(axis, item->Size());
  }
  // Growing items divide what fixed sizes and gaps leave, by weight: 200 spare with weights 1 and
  // 3 gives 50 and 150. If nothing is left they get 0.
  const float spare = shares > 0 ? std::max(Along(axis, InnerBox().Size()) - fixed, 0.f) : 0;

  // y counts upwards, so a column is placed from its last child.
  if (reverse != (axis == Axis::Vertical)) std::ranges::reverse(items);
  float start = AlignedStart(axis, fixed + spare);
  for (const Ref<Rect>& item : items) {
    const float growth = GrowthOf(item);
    const float length = growth > 0 ? spare * growth / shares : Along(axis, item->Size());
    item->Place(axis, start, length);
    start += length + Along(axis, spacing);
  }
}

void Stack::ArrangeAcross(const List<Ref<Rect>>& items) {
  const Axis axis = Across(_direction);
  for (const Ref<Rect>& item : items) {
    const float breadth = Along(axis, stretch ? InnerBox().Size() : item->Size());
    item->Place(axis, AlignedStart(axis, breadth), breadth);
  }
}

}  // namespace engine
