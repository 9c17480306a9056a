#pragma once

#include "engine/base/color.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"

namespace engine {

// Looks straight at the world from its object's position, turned by its object's angle.
class Camera : public Component {
 public:
  static constexpr float kRestingSize = Screen::kHeight / Screen::kUnitsPerWorldUnit / 2;

  float size = kRestingSize;  // Half the height of the view, in world units.
  Color background = Color::Rgb(0xFBF7EC);
  FIELDS(Component, size, background)

  // The one enabled last. There always is one: a resting camera is made when no scene has any.
  static Ref<Camera> Main();

  float Aspect() const { return Screen::kWidth / Screen::kHeight; }
  Affine ScreenToWorld() const;
  Affine WorldToScreen() const { return ScreenToWorld().Inverse(); }
  Vec2 ScreenToWorld(Vec2 screenPoint) const { return ScreenToWorld().Point(screenPoint); }
  Vec2 WorldToScreen(Vec2 worldPoint) const { return WorldToScreen().Point(worldPoint); }
  // The box around all that is in view.
  Box ViewBounds() const { return ScreenToWorld().Bounds(Screen::kBox); }

  void OnEnable() override;
};

}  // namespace engine
