/*
 * Runs the layouts beneath a root: Gather lists them, then Arrange finishes the horizontal axis
 * before it starts on the vertical. LayoutPass keeps its list until the world's shape version
 * changes, while RebuildLayout gathers anew on each call. The LayoutGroup helpers hold the sums
 * for choosing and aligning children.
 */
#include "engine/ui/layout/layout.h"

#include "engine/base/checks.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(LayoutItem);

namespace {

// Gathers the layouts, parents first, and lets the rects catch up with new parents. Returns
// whether any rect had to.
bool Gather(const Object& object, List<Ref<Layout>>& layouts) {
  bool caughtUp = false;
  for (const auto& component : object.Components()) {
    if (auto* rect = ComponentCast<Rect>(*component)) {
      caughtUp |= rect->Refresh();
    } else if (auto* layout = ComponentCast<Layout>(*component); layout && layout->IsEnabled()) {
      layouts.emplace_back(layout);
    }
  }
  for (const auto& child : object.ChildObjects()) {
    if (child->IsActiveSelf()) caughtUp |= Gather(*child, layouts);
  }
  return caughtUp;
}

void Arrange(const List<Ref<Layout>>& layouts) {
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    // The list has parents first, so going backwards measures children before the parents whose
    // size may depend on them.
    for (int i = layouts.Count() - 1; i >= 0; --i) layouts[i]->Measure(axis);
    for (const Ref<Layout>& layout : layouts) layout->Arrange(axis);
  }
}

}  // namespace

void RebuildLayout(const Ref<Object>& root) {
  List<Ref<Layout>> layouts;
  Gather(*root, layouts);
  Arrange(layouts);
}

void LayoutPass::Run(const Ref<Object>& root) {
  if (World::ShapeVersion() != _shape) {
    _layouts.clear();
    Gather(*root, _layouts);
    _shape = World::ShapeVersion();
  } else if (kVerifiesSkippedWork) {
    List<Ref<Layout>> layouts;
    // Gather must stay on the left: it fills `layouts` before the comparison.
    if (Gather(*root, layouts) || layouts != _layouts) {
      _shape = 0;
      throw InvalidOperationError(fmt::format(
          "The layouts or rects beneath {} changed while the tree kept its shape.", root->Path()));
    }
  }
  Arrange(_layouts);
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
  // With 300 of room and align 0.5, a length of 100 starts 100 in. A length of 400 starts at -50
  // and hangs over equally on both sides.
  return Along(axis, inner.min) + (Along(axis, inner.Size()) - length) * Along(axis, align);
}

float LayoutGroup::SpanOf(Axis axis, int count, float cell) const {
  // Three cells of 100 with gaps of 10 span 320; no cells span 0, not a negative gap.
  return cell * count + Along(axis, spacing) * std::max(count - 1, 0);
}

}  // namespace engine
