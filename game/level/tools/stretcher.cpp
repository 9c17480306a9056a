/*
 * Resizes a sprite by the way the finger has moved since the last call, within a smallest and a
 * largest size. The shared base measures that step in the world and hands it to Resize. Stretcher
 * turns it into the sprite's own axes and takes the collider and dependents along, while Scaler
 * uses one world axis as it is.
 */
#include "game/level/tools/stretcher.h"

#include "engine/physics/colliders.h"

namespace pondero {
namespace {

// Axis by axis; nothing on an axis that has no extent.
Vec2 Divided(Vec2 a, Vec2 b) { return {b.x == 0 ? 0 : a.x / b.x, b.y == 0 ? 0 : a.y / b.y}; }

}  // namespace

REGISTER_COMPONENT(Stretcher);
REGISTER_COMPONENT(Scaler);

void SpriteResizer::OnLoaded(const DataNode& source) {
  Require<Sprite>(*this, source);
  ColliderTool::OnLoaded(source);
}

void SpriteResizer::OnPointerHeld(const Pointer&) {
  if (!TakesPointer()) return;
  const Vec2 pointer = GetMousePosition();
  // Stores the new position while reading the old, so each call yields only the latest step.
  Resize(pointer - std::exchange(_lastPointer, pointer));
}

void Stretcher::OnCreate() {
  SpriteResizer::OnCreate();
  Get<Sprite>()->mode = DrawMode::Sliced;
  if (const auto box = Get<BoxCollider>()) {
    const Vec2 size = box->Size();  // first, since fitting it moves the offset
    // Kept as a share of the size: an offset of 0.5 on a width of 2 is 0.25, and becomes 1 at
    // width 4.
    _offsetPerSize = Divided(box->offset, size);
  }
}

void Stretcher::OnPointerDown(const Pointer& pointer) {
  SpriteResizer::OnPointerDown(pointer);
  onPressed();
}

Tween Stretcher::Stretch(Vec2 finalSize, float duration) {
  // The tween goes through Apply, so it keeps to the limits and moves the dependents, but does not
  // raise onStretch.
  auto size = PropertyOf<Vec2>([this] { return Size(); }, [this](Vec2 value) { Apply(value); });
  return Animate(this, std::move(size), finalSize, duration);
}

void Stretcher::Resize(Vec2 step) {
  // Undoes the object's rotation, so that a turned sprite still stretches along its own sides.
  const Vec2 local =
      Affine::Rotation(Angles()).Inverse().Direction(reverseDirection ? -step : step);
  Vec2 change = Divided(local, WorldScale());
  if (type == StretchType::Horizontal) change.y = 0;
  if (type == StretchType::Vertical) change.x = 0;
  Apply(Size() + change);
  onStretch(Size());
}

void Stretcher::Apply(Vec2 size) {
  // The axis that the type leaves out is not clamped.
  if (type != StretchType::Vertical) size.x = Clamp(size.x, minSize.x, maxSize.x);
  if (type != StretchType::Horizontal) size.y = Clamp(size.y, minSize.y, maxSize.y);
  // Must be taken before SetSize. It comes from the clamped size, so dependents stop when the
  // sprite does.
  const Vec2 growth = (size - Size()) * WorldScale().XY();
  Get<Sprite>()->SetSize(size);
  if (const auto box = Get<BoxCollider>()) {
    box->SetSize({std::abs(size.x), std::abs(size.y)});
    box->offset = size * _offsetPerSize;
  }
  const Vec3 shift = Affine::Rotation(Angles()).Direction(growth);
  for (const auto& object : positionDependents) object->Translate(shift);
  // Growth is in world units, and each sprite's own scale turns it back into its size.
  for (const auto& sprite : sizeDependents)
    sprite->SetSize(sprite->Size() + Divided(growth, sprite->WorldScale()));
}

void Scaler::Resize(Vec2 step) {
  (type == ScaleType::Horizontal ? step.y : step.x) = 0;
  const auto sprite = Get<Sprite>();
  const Vec2 before = sprite->Size();
  const Vec2 size = Box{minSize, maxSize}.ClosestPoint(before + step);
  // Moves by the change in size, not by the finger's step, so it halts at the limits.
  if (attachedTransform) attachedTransform->Translate(size - before);
  sprite->SetSize(size);
}

}  // namespace pondero
