/*
 * Turns the pointer's sideways movement into a tilt from -180 to 180 degrees, at two canvas units
 * to the degree. Show fixes the pointer position that means upright, and FollowPointer measures
 * from it, so Show must come first.
 */
#include "game/desktop/menu/tilt_slider.h"

#include "engine/render/screen.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;

constexpr float TiltUprightWithin = 5, TiltSideWithin = 10, TiltUpsideDownWithin = 5;
constexpr float TiltMarkLift = 72;
constexpr Vec2 TiltMarkSize{78, 75}, TiltKnobSize{56, 54}, kTickSize{5, 51};
constexpr const char* TiltMarkArt[] = {"pc_upside_down", "pc_turn_left", "pc_upright",
                                       "pc_turn_right", "pc_upside_down"};

}  // namespace

TiltSlider::TiltSlider(const Ref<Object>& levelScreen)
    : _slider(ui::Rect("PcTiltSlider", levelScreen)) {
  ui::Track(_slider, 2 * TiltReach + TiltKnobSize.x);
  float x = -TiltReach;
  for (const char* art : TiltMarkArt) {
    ui::Picture("Tick", _slider, {}, {x, 0}, kTickSize)->color = ui::Ink.WithAlpha(0.6f);
    ui::Picture(art, _slider, art, {x, TiltMarkLift}, TiltMarkSize);
    // Five marks over 720 units stand 180 apart, one for each quarter turn.
    x += 2 * TiltReach / (std::size(TiltMarkArt) - 1);
  }
  _knob = ui::Picture("Knob", _slider, "pc_selected", {}, TiltKnobSize);
  Hide();
}

float TiltSlider::Settled(float tilt) {
  const float amount = std::abs(tilt);
  if (amount <= TiltUprightWithin) return 0;
  // For example, -83 becomes -90 and 176 becomes 180, while 60 stays as it is.
  if (std::abs(amount - 90) <= TiltSideWithin) return std::copysign(90.f, tilt);
  if (amount >= 180 - TiltUpsideDownWithin) return std::copysign(180.f, tilt);
  return tilt;
}

void TiltSlider::Show(float tilt) {
  constexpr float kRoom = Screen::kWidth / 2 - TiltReach - TiltMarkSize.x / 2;
  // With the pointer at 100 and a tilt of 90, upright is at -80, and the first FollowPointer gives
  // 90 again. Only the track is clamped to the screen, so the tilt does not jump near an edge.
  _uprightAt = ui::Pointer().x - tilt / 180 * TiltReach;
  _slider->SetLocalPosition({Clamp(_uprightAt, -kRoom, kRoom), ui::Pointer().y});
  _slider->Show();
}

float TiltSlider::FollowPointer() {
  const float x = Clamp(ui::Pointer().x - _uprightAt, -TiltReach, TiltReach);
  _knob->SetLocalPosition({x, 0});
  return x / TiltReach * 180;
}

}  // namespace pondero
