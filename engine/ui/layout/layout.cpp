#include "engine/ui/layout/layout.h"

namespace engine {

REGISTER_COMPONENT(LayoutItem);

namespace {

// Gathers the layouts, parents first, and lets the rects catch up with new parents.
void Gather(const Object& object, List<Ref<Layout>>& layouts) {
  for (const auto& component : object.Components()) {
    if (auto* rect = ComponentCast<Rect>(*component)) {
      rect->Refresh();
    } else if (auto* layout = ComponentCast<Layout>(*component); layout && layout->IsEnabled()) {
      layouts.emplace_back(layout);
    }
  }
  for (const auto& child : object.ChildObjects()) {
    if (child->IsActiveSelf()) Gather(*child, layouts);
  }
}

}  // namespace

void RebuildLayout(const Ref<Object>& root) {
  List<Ref<Layout>> layouts;
  Gather(*root, layouts);
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    for (int i = layouts.Count() - 1; i >= 0; --i) layouts[i]->Measure(axis);
    for (const Ref<Layout>& layout : layouts) layout->Arrange(axis);
  }
}

float PreferredSizeOf(const Ref<Object>& object, Axis axis) {
  const Ref<IPreferredSize> content = object->Get<IPreferredSize>();
  return content ? content->PreferredSize(axis) : Along(axis, Rect::Of(object)->Size());
}

List<Ref<Rect>> LayoutGroup::Items() const {
  List<Ref<Rect>> items;
  for (const Ref<Object>& child : Children()) {
    const Ref<LayoutItem> item = child->Get<LayoutItem>();
    if (child->IsActiveSelf() && !(item && item->ignore)) items.push_back(Rect::Of(child));
  }
  return items;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
  const Box inner = InnerBox();
  return Along(axis, inner.min) + (Along(axis, inner.Size()) - length) * Along(axis, align);
}

float LayoutGroup::SpanOf(Axis axis, int count, float cell) const {
  return cell * count + Along(axis, spacing) * std::max(count - 1, 0);
}

}  // namespace engine
