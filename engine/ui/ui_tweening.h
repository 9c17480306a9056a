#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tweening.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Rect;

// The tween makers, with those for the UI added. A popup pauses the game, so its tweens need
// SetUnscaled().
class UiTweenMaker : public TweenMaker {
 public:
  using TweenMaker::Fade;
  using TweenMaker::Tint;
  Tween Fade(Ref<CanvasGroup> target, float alpha, float duration);
  Tween Fade(Ref<Graphic> target, float alpha, float duration);
  Tween Tint(Ref<Graphic> target, Color color, float duration);
  Tween FillTo(Ref<Image> target, float fill, float duration);

  Tween AnchoredMove(Ref<Rect> target, Vec2 to, float duration);
  Tween AnchoredMoveX(Ref<Rect> target, float x, float duration);
  Tween AnchoredMoveY(Ref<Rect> target, float y, float duration);
  Tween Resize(Ref<Rect> target, Vec2 size, float duration);

 protected:
  ~UiTweenMaker() = default;
};

// A component that makes them: `Fade(group, 0, 0.2f).SetUnscaled()`.
class UiActor : public Component, public UiTweenMaker {
  Ref<Owner> TweenOwner() final { return this; }
};

// The makers for code that is not the owner itself.
class UiTweensOf final : public UiTweenMaker {
 public:
  explicit UiTweensOf(Ref<Owner> owner) : _owner(std::move(owner)) {}

 private:
  Ref<Owner> TweenOwner() override { return _owner; }

  Ref<Owner> _owner;
};

}  // namespace engine
