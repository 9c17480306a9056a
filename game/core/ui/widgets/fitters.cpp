/*
 * Fits content to its room: three components scale an object, one copies a font size and one sets
 * a camera's size on creation. The arithmetic sits in functions that change nothing, and the
 * Apply, Arrange and OnCreate methods write the results to the objects.
 */
#include "game/core/ui/widgets/fitters.h"

#include "engine/render/camera.h"

namespace pondero {

REGISTER_COMPONENT(RectTransformUniformScaler);
REGISTER_COMPONENT(ReferenceHeightFitter);
REGISTER_COMPONENT(ShrinkToFitWidth);
REGISTER_COMPONENT(FontSizeConstraint);
REGISTER_COMPONENT(CameraSizeFixer);

namespace {

// Floor for both sides of referenceSize, by which CalculateScale divides.
constexpr float kSmallestReference = 0.01f;
constexpr float kTallAspect = 1.8f;
constexpr float kDesignHalfWidth = 2.8125f;

Vec2 Clamped01(Vec2 v) { return {Clamp01(v.x), Clamp01(v.y)}; }

}  // namespace

float RectTransformUniformScaler::CalculateScale(Vec2 slotSize) const {
  if (slotSize.x <= 0 || slotSize.y <= 0) return 0;
  const float fit = std::min(slotSize.x / referenceSize.x, slotSize.y / referenceSize.y);
  // The minimum is applied last and wins. A slot of 300 by 200 over a reference of 100 by 100 fits
  // at 2, drops to 1 without allowUpscale, and rises to 1.5 if minScale is 1.5.
  return std::max(std::min({fit, allowUpscale ? fit : 1, maxScale}), minScale);
}

void RectTransformUniformScaler::Apply() {
  SanitizeSerializedValues();
  ConfigureAutomaticDefaults();
  const Vec2 slot = SlotSize();
  // With an empty slot the visual root keeps its last scale, although CalculateScale would answer
  // 0.
  if (!visualRoot || slot.x <= 0 || slot.y <= 0) return;
  if (controlVisualRect) {
    visualRoot->SetAnchors(Anchors::At(alignment));
    visualRoot->SetPivot(alignment);
    visualRoot->SetSize(referenceSize);
    visualRoot->SetAnchoredPosition(offset);
  }
  visualRoot->SetScale(CalculateScale(slot));
}

void RectTransformUniformScaler::SanitizeSerializedValues() {
  referenceSize = {std::max(referenceSize.x, kSmallestReference),
                   std::max(referenceSize.y, kSmallestReference)};
  alignment = Clamped01(alignment);
  minScale = std::max(minScale, 0.f);
  // Uses the minimum already corrected above: a minimum of 2 with a maximum of 1 becomes 2 and 2.
  maxScale = std::max(maxScale, minScale);
}

void RectTransformUniformScaler::ConfigureAutomaticDefaults() {
  if (autoAssignVisualRoot && !visualRoot) AssignOnlyRectChildAsVisualRoot();
  if (!visualRoot) return;
  // While the visual root's box is empty, the earlier reference size stays in use.
  if (!overrideReferenceSize && !visualRoot->LocalBox().IsEmpty())
    referenceSize = visualRoot->Size();
  if (!overrideAlignment) alignment = Clamped01(visualRoot->Pivot());
}

void RectTransformUniformScaler::AssignOnlyRectChildAsVisualRoot() {
  List<Ref<Object>> children = Children();
  std::erase_if(children, [](const Ref<Object>& child) { return !child->Get<Rect>(); });
  // With two or more candidates none is picked, and Apply then leaves them all alone.
  if (children.Count() == 1) visualRoot = children[0]->Get<Rect>();
}

ReferenceHeightFitter::Fitted ReferenceHeightFitter::Fit(Vec2 parentSize, float referenceHeight) {
  if (parentSize.y <= 0 || parentSize.y >= referenceHeight) return {1, parentSize};
  // A parent of 800 by 450 with a reference height of 900 gives scale 0.5 and size 1600 by 900,
  // which covers the parent exactly once scaled.
  const float scale = parentSize.y / referenceHeight;
  return {scale, {parentSize.x / scale, referenceHeight}};
}

void ReferenceHeightFitter::Apply() {
  if (!Parent() || !Parent()->GetInParent<Rect>()) return;
  const Ref<Rect> rect = Rect::Of(this);
  const auto [scale, size] = Fit(rect->ParentBox().Size(), referenceHeight);
  rect->SetAnchors(Anchors::Fill());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSize(size);
  rect->SetAnchoredPosition({});
  SetScale({scale, scale, 1});
}

float ShrinkToFitWidth::ScaleFor(float preferredWidth, float availableWidth) {
  // Content 300 wide with 240 available gives 0.8. No available width gives 1, which avoids a zero
  // or negative scale when the padding uses up the bounds.
  return availableWidth <= 0 || preferredWidth <= availableWidth ? 1
                                                                 : availableWidth / preferredWidth;
}

void ShrinkToFitWidth::Apply() {
  if (!bounds) return;
  const float scale =
      ScaleFor(PreferredSizeOf(this, Axis::Horizontal), bounds->Width() - 2 * padding);
  SetScale({scale, scale, 1});
}

void ShrinkToFitWidth::Arrange(Axis axis) {
  // The scale depends on widths alone, so the vertical pass has nothing to add.
  if (axis == Axis::Horizontal) Apply();
}

void FontSizeConstraint::Arrange(Axis axis) {
  const Ref<Label> label = Get<Label>();
  if (axis == Axis::Vertical && source && label) label->SetFontSize(source->FontSize());
}

float CameraSizeFixer::SizeFor(Vec2 screenSize, float designedSize) {
  const float aspect = screenSize.y / screenSize.x;
  // A screen of 1080 by 2400 has an aspect of about 2.22 and gets size 6.25; one of 1080 by 1920,
  // at about 1.78, keeps the designed size.
  return aspect > kTallAspect ? aspect * kDesignHalfWidth : designedSize;
}

void CameraSizeFixer::OnCreate() {
  const Ref<Camera> camera = GetOrAdd<Camera>();
  camera->size = SizeFor(Screen::kSize, camera->size);
}

}  // namespace pondero
