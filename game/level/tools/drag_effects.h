#pragma once

#include "engine/render/sorting.h"
#include "game/level/tools/dragger.h"

// Add-ons that change a draggable object while it is held.
namespace pondero {

class DragEffect : public ToolBase {
 public:
  void OnLoaded(const DataNode& source) override { Require<Dragger>(*this, source); }
};

// Lifts the object above the other sprites until it is home again, or let go if it stays there.
class ChangeOrderInLayerWhenDragging : public DragEffect {
 public:
  int draggingSortingOrder = 50;
  SortingLayer draggingSortingLayerName;
  bool resetOnDraggerDeactivated = true;
  FIELDS(DragEffect, draggingSortingOrder, draggingSortingLayerName, resetOnDraggerDeactivated)

  void OnStart() override;

 private:
  struct Element {
    Ref<Sorted> sorted;
    int order = 0;
    SortingLayer layer;
  };

  void Lift();
  void Restore();

  List<Element> _elements;
};

// Turns the object while it is held, and back afterwards.
class RotateWhenDragging : public DragEffect {
 public:
  Vec3 targetRotation;
  float rotateSpeed = 180;  // degrees a second, or else the seconds that it takes
  bool isSpeedBased = true;
  Ease rotateEase = Ease::InOutSine;
  FIELDS(DragEffect, targetRotation, rotateSpeed, isSpeedBased, rotateEase)

  void OnStart() override;

 private:
  // Outright, or by as much as it takes from where it is.
  void TurnTo(Vec3 angles, bool isRelative = false);

  Tween _turn;
};

// Shows or hides other objects as the drag goes on.
class ShowHideWhenDragging : public DragEffect {
 public:
  struct ShowHideEntry {
    Ref<Object> obj;
    bool hideOnDragStarted = true;
    bool showOnPositionReset = true;
    bool showOnDragEnded = false;
    RECORD_FIELDS(obj, hideOnDragStarted, showOnPositionReset, showOnDragEnded)
  };

  List<ShowHideEntry> showHideEntries;
  FIELDS(DragEffect, showHideEntries)

  void OnStart() override;

 private:
  void ShowWhere(bool ShowHideEntry::* flag, bool value);
};

}  // namespace pondero
