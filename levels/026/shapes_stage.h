#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// A table of shapes that are dropped on each other. A shape's tag is its kind, and it lights up,
// with the one beneath it, while it is dragged over another.
class Level26ShapesStage : public Stage {
 protected:
  static constexpr auto kRing = "CustomTag1", kTriangle = "CustomTag2", kPentagon = "CustomTag4";

  List<Color> colorsOrderedByTagNumber, highlightColorsOrderedByTagNumber;
  Sound popSFX;
  FIELDS(Stage, colorsOrderedByTagNumber, highlightColorsOrderedByTagNumber, popSFX)

  // `shape` has come to rest on `others`, of which there is at least one.
  virtual void OnShapeDropped(Ref<Object> shape, const List<Ref<Object>>& others) = 0;
  // Takes a triangle off the table and returns the shape of this kind that it lay on. Any other
  // drop is the mistake, and returns nothing.
  Ref<Object> TakeTriangle(Ref<Object> shape, const List<Ref<Object>>& others,
                           std::string_view targetKind);
  // The cross keeps off the wrong drop, which is what the mistake's text laughs at, and off the
  // other shapes, which it would seem to blame: the table has room enough beside them.
  void WrongDrop(Ref<Object> shape);

 private:
  void Prepare() final;
  void Setup() final;
  void Drop(Ref<Dropper> dropper, const List<Ref<Collider>>& overlaps);
  void SetupHighlights();
  bool AreHighlighted(Ref<Object> first, Ref<Object> second) const;
  void ClearHighlights();
  void ChangeShapeColor(Ref<Object> shape, bool highlighted);

  List<Ref<Dropper>> droppers;
  List<Ref<TriggerEmitter>> shapeOverridenTriggers;
  List<Ref<Object>> _highlightedShapes;
};

}  // namespace pondero
