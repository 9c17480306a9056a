/*
 * Spreads the motion entries and an information button on an arc around a hub, and reports clicks
 * and holds on them as events. Opening and closing record a flag and a start time; Draw, called
 * each frame, works out positions, scales and alphas from the time since then, and hides the
 * object once the closing has run out. The list of controls holds the entries in the order of
 * Motions and then the information button, and the index decides which direction a control gets.
 */
#include "game/desktop/menu/motion_fan.h"

#include "engine/render/screen.h"
#include "engine/ui/pointer_events.h"
#include "game/desktop/easing.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
using easing::Ramp;

constexpr Vec2 EntrySize{112, 108}, InfoSize{92, 92}, InfoGlyphSize{27, 56};
constexpr float HoldRingSize = 1.24f, GuideHaloSize = 1.34f;
constexpr float Radius = 360;
constexpr float FirstAngle = 10, LastAngle = 90, InfoAngle = 112, InfoAngleOtherEnd = -14;
constexpr float Dim = 0.55f;
constexpr float OpenSeconds = 0.24f, OpenStagger = 0.04f, CloseSeconds = 0.16f;
constexpr float TiltHoldSeconds = 1;

// The information button goes to the other end of the fan if it would leave the screen.
Vec2 InfoDirection(Vec2 hub) {
  constexpr float kScreenMargin = 14;
  const float left = hub.x + Radius * CosDegrees(InfoAngle) - InfoSize.x / 2;
  // The button's left edge lies about 181 units left of the hub, so the far end is used when the
  // hub is less than about 195 units from the screen's left edge.
  const bool fits = left >= kScreenMargin - Screen::kWidth / 2;
  return Vec2(1, 0).Rotated(fits ? InfoAngle : InfoAngleOtherEnd);
}

Vec2 EntryDirection(int index) {
  // Five entries over 80 degrees stand 20 apart: 10, 30, 50, 70 and 90. The float divisor keeps
  // the share from being cut to a whole number.
  return Vec2(1, 0).Rotated(Lerp(FirstAngle, LastAngle, index / (kMotionCount - 1.f)));
}

}  // namespace

Ref<MotionFan> MotionFan::Create(const Ref<Object>& levelScreen) {
  const auto fan = ui::Stretch(ui::Rect("PcMotionMenu", levelScreen))->Add<MotionFan>();
  fan->Build();
  fan->CloseAtOnce();
  return fan;
}

Ref<Image> MotionFan::Shade(const Ref<Image>& control) {
  // The size is read once, so the control must have its final size before it gets a shade.
  const auto shade = ui::Picture("Wait", control, "pc_cooldown", {}, control->GetRect()->Size());
  shade->fillFrom = FillFrom::CounterClockwise;
  shade->fill = 0;
  return shade;
}

void MotionFan::Build() {
  _dim = ui::Dim("Outside", this);
  On(_dim->Add<PointerEvents>()->onClick, [this] { onOutside(); });
  _wheel = ui::Rect("Wheel", this);
  _holdRing = ui::Picture("Hold", _wheel, "pc_selected", {}, EntrySize * HoldRingSize);
  _holdRing->fillFrom = FillFrom::Clockwise;
  _guideHalo = ui::Picture("Guide", _wheel, "pc_selected", {}, EntrySize * GuideHaloSize);

  for (int index = 0; index < kMotionCount; ++index) {
    const MotionEntry& motion = Motions[index];
    const auto entry = ui::Picture(std::string(motion.art), _wheel, motion.art, {}, EntrySize);
    const Ref<Button> button = ui::MakeClickable(entry);
    // The motion done by hand gets no click handler; WatchForHold starts it instead.
    if (!motion.IsByHand()) On(button->onClick, [this, index] { onPick(index); });
    _shades.push_back(Shade(entry));
    _controls.push_back(entry);
  }

  const Ref<Image> info = ui::Picture("Info", _wheel, "pc_panel", {}, InfoSize);
  On(ui::MakeClickable(info)->onClick, [this] { onInfo(); });
  _infoGlyph = ui::Picture("I", info, "pc_info_i", {}, InfoGlyphSize);
  _controls.push_back(info);
}

std::optional<float> MotionFan::SettledFor() const {
  // With six controls this counts from 0.48 seconds after the opening: 6 * 0.04 + 0.24.
  const float seconds = easing::Since(_since) - (_controls.Count() * OpenStagger + OpenSeconds);
  return _open && seconds >= 0 ? std::optional(seconds) : std::nullopt;
}

float MotionFan::Openness() const {
  if (!IsShown()) return 0;
  const float elapsed = easing::Since(_since);
  return _open ? Ramp(elapsed, 0, OpenSeconds) : 1 - Ramp(elapsed, 0, CloseSeconds);
}

void MotionFan::Open() {
  _open = true;
  _since = easing::Now();
  Show();
}

void MotionFan::Close() {
  _open = false;
  // The object stays shown here, so that Draw can still play the closing.
  _since = easing::Now();
  _guideHalo->Hide();
}

void MotionFan::CloseAtOnce() {
  Close();
  _heldSince.reset();
  _holdRing->Hide();
  Hide();
}

void MotionFan::WatchForHold(bool mayHold) {
  const Ref<Object> entry = _controls[EntryFor(PcLevelNeeds::Need::ByHand).value_or(0)];
  const bool isPressed = _open && mayHold && Input::IsPointerDown();
  const bool isOver = isPressed && ui::PointerIsOn(entry);
  if (!isPressed) _heldSince.reset();
  // A hold must begin with a press on the entry itself. Sliding off hides the ring but keeps the
  // start time until the pointer is released.
  if (isOver && Input::PointerWentDown()) _heldSince = easing::Now();

  _holdRing->SetActive(isOver && _heldSince);
  if (!_holdRing->IsActiveSelf() || !_heldSince) return;
  _holdRing->SetLocalPosition(entry->LocalPosition());
  _holdRing->fill = Clamp01(easing::Since(*_heldSince) / TiltHoldSeconds);
  if (_holdRing->fill >= 1) onHeld();
}

void MotionFan::Draw(Vec2 hub) {
  const float openness = Openness();
  if (!_open && openness <= 0) return Hide();
  _wheel->SetLocalPosition(hub);
  _dim->SetAlpha(Dim * openness);
  for (int index = 0; index < _controls.Count(); ++index) {
    const float out =
        _open ? Ramp(easing::Since(_since), index * OpenStagger, OpenSeconds) : openness;
    const Vec2 direction = index < kMotionCount ? EntryDirection(index) : InfoDirection(hub);
    const Ref<Object>& control = _controls[index];
    // Closing pulls all controls in together: at an openness of 0.5 they are at a quarter of the
    // radius, half size and still opaque.
    control->SetLocalPosition(direction * Radius * (_open ? easing::Back(out) : out * out));
    control->SetScale(out);
    control->Get<Image>()->SetAlpha(Clamp01(2 * out));
  }
}

void MotionFan::ShowWait(float fill) {
  for (const Ref<Image>& shade : _shades) shade->fill = fill;
}

}  // namespace pondero
