#pragma once

#include "engine/ui/layout/layout.h"

namespace engine {

// Lines up the children, each at the size it has, from left to right or from top to bottom.
class Stack : public LayoutGroup {
 public:
  bool stretch = false;  // Gives every child the full breadth.
  bool reverse = false;

  void DescribeFields(Fields& fields) override {
    LayoutGroup::DescribeFields(fields);
    fields.Add("stretch, reverse", stretch, reverse);
  }

  float PreferredSize(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  explicit Stack(Axis direction) : _direction(direction) {}

 private:
  void ArrangeAlong(List<Ref<Rect>> items);
  void ArrangeAcross(const List<Ref<Rect>>& items);

  Axis _direction;
};

class Row final : public Stack {
 public:
  Row() : Stack(Axis::Horizontal) {}
};

class Column final : public Stack {
 public:
  Column() : Stack(Axis::Vertical) {}
};

}  // namespace engine
