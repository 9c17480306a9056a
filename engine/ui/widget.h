#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rect.h"

namespace engine {

class DrawList;

// What the objects above a widget do to the way it is drawn.
struct Look {
  Color tint;
  // Applied in the world, after the object's own pose. It moves no object and no hit box.
  Affine warp;
};

// A component that its canvas draws, or asks about hits. Each acts on its object's rect.
class Widget : public Component {
 public:
  // Changes the look of its object and of everything beneath it.
  virtual void Affect(Look&) const {}
  virtual void Draw(DrawList&, const Look&) {}
  // Whether what lies beneath the object is cut off at its rect, for drawing and for hits.
  virtual bool Clips() const { return false; }
  virtual bool TakesHits() const { return false; }
  // True lets the pointer pass through its object and everything beneath it.
  virtual bool MutesHits() const { return false; }

  Ref<Rect> GetRect() const { return Rect::Of(GetObject()); }
  void OnCreate() override { GetRect(); }
};

// A widget with a colour: an image or a label.
class Graphic : public Widget {
 public:
  Color color;
  bool takesHits = false;
  FIELDS(Widget, color, takesHits)

  void SetAlpha(float alpha) { color.a = alpha; }
  bool TakesHits() const override { return takesHits; }
};

// Fades a subtree, or takes it out of use.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;
  bool interactable = true;  // Otherwise its controls ignore the pointer, but still block it.
  bool blocksHits = true;
  FIELDS(Widget, alpha, interactable, blocksHits)

  // Whether every group on and above the object is interactable.
  static bool AllowsInteraction(Ref<Object> object);

  void Affect(Look& look) const override { look.tint.a *= Clamp01(alpha); }
  bool MutesHits() const override { return !blocksHits; }
};

class Clip final : public Widget {
 public:
  bool Clips() const override { return true; }
};

}  // namespace engine
