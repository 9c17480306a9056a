#pragma once

#include "engine/ui/canvas.h"
#include "game/libs/prelude.h"

namespace pondero {

// Raises a piece of UI to another sorting order, for drawing and for hits, for as long as it
// exists. Lifts of one object may overlap and end in any order: the highest counts.
class CanvasLift {
 public:
  CanvasLift(const Ref<Object>& object, SortingLayer layer, int order);
  ~CanvasLift();
  CanvasLift(const CanvasLift&) = delete;
  CanvasLift& operator=(const CanvasLift&) = delete;

 private:
  class Holder;
  Ref<Holder> _holder;
  std::pair<SortingLayer, int> _place;
};

}  // namespace pondero
