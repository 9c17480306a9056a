#pragma once

#include <cstdint>
#include <utility>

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
  // Differs whenever a widget's answers about hits may have changed. They rest on fields, which
  // are set only through setters that tell of it, or on nothing.
  static uint64_t HitsVersion() { return _hitsVersion; }

  // Looked up once: it is the object's first rect until it is destroyed.
  Ref<Rect> GetRect() const {
    if (!_rect) _rect = Rect::Of(GetObject());
    return _rect;
  }
  void OnCreate() override { GetRect(); }

 protected:
  static void HitsChanged() { ++_hitsVersion; }

 private:
  static inline uint64_t _hitsVersion = 1;
  mutable Ref<Rect> _rect;
};

// A widget with a colour: an image or a label.
class Graphic : public Widget {
 public:
  Color color;
  FIELDS(Widget, color, _takesHits)

  void SetAlpha(float alpha) { color.a = alpha; }
  bool TakesHits() const override { return _takesHits; }
  void SetTakesHits(bool takes) {
    if (std::exchange(_takesHits, takes) != takes) HitsChanged();
  }

 private:
  bool _takesHits = false;
};

// Fades a subtree, or takes it out of use.
class CanvasGroup final : public Widget {
 public:
  float alpha = 1;
  bool interactable = true;  // Otherwise its controls ignore the pointer, but still block it.
  FIELDS(Widget, alpha, interactable, _blocksHits)

  // Whether every group on and above the object is interactable.
  static bool AllowsInteraction(Ref<Object> object);

  void Affect(Look& look) const override { look.tint.a *= Clamp01(alpha); }
  bool MutesHits() const override { return !_blocksHits; }
  bool BlocksHits() const { return _blocksHits; }
  void SetBlocksHits(bool blocks) {
    if (std::exchange(_blocksHits, blocks) != blocks) HitsChanged();
  }

 private:
  bool _blocksHits = true;
};

class Clip final : public Widget {
 public:
  bool Clips() const override { return true; }
};

}  // namespace engine
