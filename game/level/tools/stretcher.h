#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/render/sprite.h"
#include "game/level/tools/tool.h"

namespace pondero {

// What the two tools share that resize their object's Sprite as the finger moves.
class SpriteResizer : public PointerTool {
 public:
  Vec2 minSize, maxSize;
  FIELDS(ColliderTool, minSize, maxSize)

  void OnLoaded(const DataNode& source) override;
  void OnPointerDown(const Pointer&) override { _lastPointer = GetMousePosition(); }
  void OnPointerHeld(const Pointer&) override;

 private:
  // `step` is the finger's way in the world since the last call.
  virtual void Resize(Vec2 step) = 0;

  Vec2 _lastPointer;
};

// Pulls a sliced sprite longer or shorter, with its box collider and whatever depends on its edge.
class Stretcher : public SpriteResizer {
 public:
  enum class StretchType { Both, Horizontal, Vertical };

  StretchType type = StretchType::Both;
  bool reverseDirection = false;
  List<Ref<Object>> positionDependents;
  List<Ref<Sprite>> sizeDependents;
  FIELDS(SpriteResizer, type, reverseDirection, positionDependents, sizeDependents)

  Event<> onPressed, onReleased;  // also while inactive
  Event<Vec2> onStretch;          // every frame while held

  Vec2 Size() const { return Get<Sprite>()->Size(); }
  Tween Stretch(Vec2 finalSize, float duration);

  void OnCreate() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer&) override { onReleased(); }

 private:
  void Resize(Vec2 step) override;
  void Apply(Vec2 size);

  Vec2 _offsetPerSize;  // of the box collider
};
ENUM_NAMES(Stretcher::StretchType, Both, Horizontal, Vertical)

// The plainer kind: one axis of the world, and one object that moves along.
class Scaler : public SpriteResizer {
 public:
  enum class ScaleType { Horizontal, Vertical };

  ScaleType type = ScaleType::Horizontal;
  OptionalRef<Object> attachedTransform;
  FIELDS(SpriteResizer, type, attachedTransform)

 private:
  void Resize(Vec2 step) override;
};
ENUM_NAMES(Scaler::ScaleType, Horizontal, Vertical)

}  // namespace pondero
