#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

// Something that knows how much room it would like: a label, a row, a grid.
class IPreferredSize {
 public:
  // Widths are settled before heights are asked for.
  virtual float PreferredSize(Axis axis) = 0;

 protected:
  ~IPreferredSize() = default;
};

// Sizes or places rects. Every shown canvas is laid out once a frame, first across and then down,
// so nothing is ever marked dirty. A layout must not add, remove or hide objects.
class Layout : public Component {
 public:
  // Children come before their parents.
  virtual void Measure(Axis) {}
  // Parents come before their children.
  virtual void Arrange(Axis) {}
};

// Lays out an object and all that is shown beneath it now, for code that needs the result.
void RebuildLayout(const Ref<Object>& root);

// Lays out as RebuildLayout does, frame after frame. Which layouts there are, and whether a rect
// has a new parent to catch up with, rests on the tree's shape alone, so that is looked at again
// only once the shape has changed.
class LayoutPass {
 public:
  void Run(const Ref<Object>& root);

 private:
  uint64_t _shape = 0;
  List<Ref<Layout>> _layouts;
};

// What its label or layout asks for, or else the size it has.
float PreferredSizeOf(const Ref<Object>& object, Axis axis);

// How a row, column or grid treats this child.
class LayoutItem final : public Component {
 public:
  bool ignore = false;
  // Above zero, the child's length is this share of what the others leave over.
  float grow = 0;
  FIELDS(Component, ignore, grow)
};

// The base of the layouts that place the shown children of their object.
class LayoutGroup : public Layout, public IPreferredSize {
 public:
  Vec2 spacing;
  Margins padding;
  Spot align;
  FIELDS(Layout, spacing, padding, align)

 protected:
  List<Ref<Rect>> Items() const;
  Box InnerBox() const { return padding.Inside(Rect::Of(GetObject())->LocalBox()); }
  // Where the left or bottom edge of a block of this length lies once it is aligned.
  float AlignedStart(Axis axis, float length) const;
  // The length of `count` cells and the gaps between them.
  float SpanOf(Axis axis, int count, float cell) const;
};

}  // namespace engine
