#pragma once

#include "engine/ui/label.h"
#include "engine/ui/layout/layout.h"
#include "game/libs/prelude.h"

// Components that fit content to the room it is given.
namespace pondero {

// Scales a visual root, as one piece, to fit this object's rect.
class RectTransformUniformScaler final : public Layout {
 public:
  OptionalRef<Rect> visualRoot;
  bool autoAssignVisualRoot = true;    // Takes the only child that has a rect.
  bool overrideReferenceSize = false;  // Otherwise it is the visual root's size.
  Vec2 referenceSize{100, 100};
  bool overrideAlignment = false;  // Otherwise it is the visual root's pivot.
  Vec2 alignment{0.5f, 0.5f};
  Vec2 offset;
  bool controlVisualRect = true;  // Otherwise only the scale is set.
  bool allowUpscale = true;
  float minScale = 0, maxScale = 10;
  FIELDS(Layout, visualRoot, autoAssignVisualRoot, overrideReferenceSize, referenceSize,
         overrideAlignment, alignment, offset, controlVisualRect, allowUpscale, minScale, maxScale)

  Vec2 SlotSize() const { return Rect::Of(GetObject())->Size(); }
  float CalculateScale(Vec2 slotSize) const;
  float CurrentScale() const { return CalculateScale(SlotSize()); }
  void Apply();

  void OnEnable() override { Apply(); }
  void Arrange(Axis) override { Apply(); }

 private:
  void SanitizeSerializedValues();
  void ConfigureAutomaticDefaults();
  void AssignOnlyRectChildAsVisualRoot();
};

// Lays its content out at least at the reference height, scaled down to fit a shorter parent.
class ReferenceHeightFitter final : public Layout {
 public:
  float referenceHeight = 0;
  FIELDS(Layout, referenceHeight)

  struct Fitted {
    float scale;
    Vec2 size;
  };
  static Fitted Fit(Vec2 parentSize, float referenceHeight);
  void Apply();

  void OnEnable() override { Apply(); }
  void Arrange(Axis) override { Apply(); }
};

// Scales its object down when its content is wider than the bounds.
class ShrinkToFitWidth final : public Layout {
 public:
  OptionalRef<Rect> bounds;
  float padding = 0;
  FIELDS(Layout, bounds, padding)

  static float ScaleFor(float preferredWidth, float availableWidth);
  void Apply();

  void OnEnable() override { Apply(); }
  void Arrange(Axis axis) override;
};

// Gives its label the size at which another one is drawn, after shrinking.
class FontSizeConstraint final : public Layout {
 public:
  OptionalRef<Label> source;
  FIELDS(Layout, source)

  void Arrange(Axis axis) override;
};

// Keeps the width of a 16:9 design in view on a taller screen.
class CameraSizeFixer final : public Component {
 public:
  static float SizeFor(Vec2 screenSize, float designedSize);
  void OnCreate() override;
};

}  // namespace pondero
