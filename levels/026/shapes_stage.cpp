/*
 * Turns a drop into a call of OnShapeDropped with the shapes found beneath, and keeps one pair of
 * shapes at most lit during a drag. Both paths know a shape by its tag, whose place in kKinds also
 * picks its colour. Prepare has to run before Setup, which attaches handlers to the droppers and
 * triggers gathered there.
 */
#include "levels/026/shapes_stage.h"

namespace pondero {

namespace {

constexpr auto kTouchTrigger = "CustomTag9";
constexpr std::string_view kKinds[] = {"CustomTag1", "CustomTag2", "CustomTag3", "CustomTag4",
                                       "CustomTag5"};

// A tag that is no kind gives 5, the length of kKinds, and IsShapeTag tests for that; "CustomTag3"
// gives 2. Check the tag before using the result as an index.
int KindIndex(std::string_view tag) { return int(std::ranges::find(kKinds, tag) - kKinds); }
bool IsShapeTag(std::string_view tag) { return KindIndex(tag) < std::ssize(kKinds); }

}  // namespace

void Level26ShapesStage::Prepare() {
  droppers = GetAllInChildren<Dropper>();
  shapeOverridenTriggers = GetAllInChildren<TriggerEmitter>(Inactive::Include);
  std::erase_if(shapeOverridenTriggers,
                [](auto trigger) { return !trigger->HasTag(kTouchTrigger); });
  for (auto dropper : droppers) ChangeShapeColor(dropper, false);
}

void Level26ShapesStage::Setup() {
  for (auto dropper : droppers) {
    On(dropper->onDropped,
       [this, dropper](List<Ref<Collider>> overlaps) { Drop(dropper, overlaps); });
  }
  SetupHighlights();
}

void Level26ShapesStage::Drop(Ref<Dropper> dropper, const List<Ref<Collider>>& overlaps) {
  List<Ref<Object>> others;
  for (auto collider : overlaps) {
    // The overlaps can include the dropped shape's own collider, which must not count as a shape
    // beneath it.
    if (IsShapeTag(collider->Tag()) && collider->GetObject() != dropper->GetObject())
      others.push_back(collider->GetObject());
  }
  // Let go over no other shape, it keeps its dragger and can be tried again.
  if (others.empty()) return;

  dropper->GetDragger()->Deactivate();
  dropper->GetDragger()->CancelResetPositionAnimation();
  ClearHighlights();
  OnShapeDropped(dropper, others);
}

Ref<Object> Level26ShapesStage::TakeTriangle(Ref<Object> shape, const List<Ref<Object>>& others,
                                             std::string_view targetKind) {
  const auto target =
      std::ranges::find_if(others, [&](auto other) { return other->HasTag(targetKind); });
  if (!shape->HasTag(kTriangle) || target == others.end()) {
    WrongDrop(shape);
    return {};
  }
  Play(popSFX);
  shape->Hide();
  return *target;
}

void Level26ShapesStage::WrongDrop(Ref<Object> shape) { Mistake(1); }

void Level26ShapesStage::SetupHighlights() {
  for (auto trigger : shapeOverridenTriggers) {
    const Ref<Object> shape = trigger->Parent();
    On(trigger->onTriggerEnter2D, [this, shape](Ref<Collider> other) {
      // Only the dragged shape's trigger lights a pair, and touching the partner again changes
      // nothing.
      if (!IsShapeTag(other->Tag()) || !IsDragged(shape) || AreHighlighted(shape, other)) return;
      ClearHighlights();
      _highlightedShapes = {other->GetObject(), shape};
      for (auto lit : _highlightedShapes) ChangeShapeColor(lit, true);
    });
    On(trigger->onTriggerExit2D, [this, shape](Ref<Collider> other) {
      // Dragged from one shape straight onto another, it may leave the first after the second has
      // lit up; that late exit must not put out the new pair.
      if (other && AreHighlighted(shape, other)) ClearHighlights();
    });
  }
}

bool Level26ShapesStage::AreHighlighted(Ref<Object> first, Ref<Object> second) const {
  return std::ranges::count(_highlightedShapes, first) &&
         std::ranges::count(_highlightedShapes, second);
}

void Level26ShapesStage::ClearHighlights() {
  for (auto shape : _highlightedShapes) ChangeShapeColor(shape, false);
  _highlightedShapes.clear();
}

void Level26ShapesStage::ChangeShapeColor(Ref<Object> shape, bool highlighted) {
  if (!IsShapeTag(shape->Tag())) return;
  const auto& colors = highlighted ? highlightColorsOrderedByTagNumber : colorsOrderedByTagNumber;
  // Both colour lists need an entry for each kind in play, in the order of kKinds.
  for (auto sprite : shape->GetAllInChildren<Sprite>(Inactive::Include))
    sprite->color = colors[KindIndex(shape->Tag())];
}

}  // namespace pondero
