#pragma once

#include <array>

#include "engine/render/renderer.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/widget.h"

namespace engine {

// Draws the widgets on and beneath its object in the order of the tree, as one thing among the
// sprites. An outermost canvas is 1080 by 1920 units and keeps itself in front of the camera, so
// the position of a UI object is a point in the world like any other.
//
// A canvas inside another lifts its subtree to its own layer and order, for hits too. Disabled, it
// is part of the outer one again; a disabled outermost canvas shows nothing.
class Canvas final : public Renderer {
 public:
  Canvas() { sortingLayer = "UI"; }

  bool inWorld = false;  // Leaves its pose and size alone.
  void DescribeFields(Fields& fields) override {
    Renderer::DescribeFields(fields);
    fields.Add("inWorld", inWorld);
  }

  bool IsOutermost() const;
  // Its elements that take hits at a screen point, top first.
  List<Ref<Object>> ElementsAt(Vec2 screenPoint) const;

  void Draw(DrawList& list) const override;
  Box LocalBounds() const override { return Rect::Of(GetObject())->LocalBox(); }

  void OnLoaded(const DataNode&) override { TakeScreenSize(); }
  void OnEnable() override;

 private:
  friend void UpdateUi();
  bool FollowsCamera() const { return !inWorld && IsOutermost(); }
  bool IsOnScreen() const;
  void TakeScreenSize();
  void FaceCamera();

  // What rests on the tree's shape alone, and so is looked at again only once the shape has
  // changed: whether it is on screen, the switched-on widgets above it, outermost first, and, if it
  // is on screen, its objects, parents first, each with its switched-on widgets and the index past
  // what lies beneath it.
  struct Node {
    const Object* object;
    std::vector<Widget*> widgets;
    size_t end;

    bool operator==(const Node&) const = default;
  };
  struct Tree {
    bool isOnScreen = false;
    std::vector<Widget*> above;
    std::vector<Node> nodes;

    bool operator==(const Tree&) const = default;
  };
  Tree Gather() const;
  const Tree& Gathered() const;
  // What each node's widgets make of hits, in order: whether they take them, clip or mute them.
  enum Role : uint8_t { kTakesHits = 1, kClips = 2, kMutes = 4 };
  void AskRoles(const Tree& tree) const;
  List<Ref<Object>> FindElements(const Tree& tree, Vec2 screenPoint) const;

  LayoutPass _layout;
  mutable uint64_t _shape = 0;
  mutable Tree _tree;
  // What a drawing has entered and not yet left, kept for the next.
  struct Entered {
    size_t end;
    Look look;
    bool clips;
  };
  mutable std::vector<Entered> _entered;
  // The last answers about hits, for a few points: the pointer's, and those of controls that look
  // every frame whether something covers them. One holds while the tree keeps its shape, nothing
  // moves, no widget changes its answers and the camera stays.
  struct Answer {
    Vec2 point;
    uint64_t shape = 0, moves = 0, hitsVersion = 0;
    Affine screenToWorld;
    List<Ref<Object>> hits;
  };
  mutable std::array<Answer, 4> _answers;
  mutable size_t _nextAnswer = 0;
  mutable std::vector<uint8_t> _roles;
};

// Draws an object of a canvas and what lies beneath it as they will look once shown: whether it, or
// what holds it, is hidden now is left aside. For rasterising its pictures ahead of time.
void DrawAsShown(const Object& object, DrawList& list);

// Moves the canvases with the camera and lays them out. The frame loop calls it before drawing;
// call it to have every rect settled at once.
void UpdateUi();

}  // namespace engine
