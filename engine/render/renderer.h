#pragma once

#include "engine/base/color.h"
#include "engine/render/sorting.h"

namespace engine {

class DrawList;

// Where a renderer shows, with regard to the sprite masks around it.
enum class MaskInteraction { None, Inside, Outside };
ENUM_NAMES(MaskInteraction, None, Inside, Outside)

// Anything that is drawn, while it is enabled and shown. Fields may be changed at any time.
class Renderer : public Sorted {
 public:
  Color color;
  MaskInteraction mask = MaskInteraction::None;
  bool unlit = false;
  FIELDS(Sorted, color, mask, unlit)

  // Keeps it out of the picture without touching the switches that game code uses.
  bool forcedOff = false;

  // Called only in frames that someone looks at, so it must change nothing the game can see.
  virtual void Draw(DrawList& list) const = 0;
  // The box around it, in its object's space and in the world.
  virtual Box LocalBounds() const { return {}; }
  Box Bounds() const { return LocalToWorld().Bounds(LocalBounds()); }

  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
