/*
 * Draws each phase of the wheel from the seconds it is given, and keeps no clock for them. Reset
 * comes first, then DrawArming, DrawOpen and DrawClosing, each going on from the parts that the
 * one before left showing. Only the hub's fade and the entry's hover are carried from frame to
 * frame, so DrawOpen has to be called once a frame.
 */
#include "game/desktop/radial/radial_wheel.h"

#include "engine/render/screen.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
using easing::Back;
using easing::Ramp;

constexpr float FillShowsAfter = 0.12f, PopSeconds = 0.2f, OpenSeconds = 0.24f;
constexpr float GhostSize = 0.55f;
constexpr float HoverGrow = 0.32f, HoverSpeed = 14;
constexpr float HubClears = 0.85f;  // so that the pinched thing can be seen through it

constexpr Vec2 HubSize{118, 114}, FillSize{150, 146}, EntrySize{112, 108};
constexpr Vec2 EndSize{78, 75}, KnobSize{52, 50};
constexpr float kLongestEnd = RadialWheel::PinchReach + RadialWheel::PinchDeadZone;
constexpr float EdgeMargin = 12;

// At a speed of 14 the whole way takes about 0.07 seconds, in real time even if the game's time is
// slowed.
void Follow(float& value, bool on) {
  value = MoveTowards(value, on ? 1 : 0, HoverSpeed * Time::UnscaledDelta());
}

}  // namespace

// Members are built in the order of their declaration, so _wheel must stay declared before the
// pictures that are put inside it.
RadialWheel::RadialWheel(const Ref<Object>& parent)
    : _wheel(ui::Rect("Wheel", parent)->Add<CanvasGroup>()),
      _track(ui::Track(_wheel, EndSize.x + 2 * kLongestEnd)),
      _smaller(ui::Picture("Smaller", _wheel, "pc_scale_down", {-kLongestEnd, 0}, EndSize)),
      _bigger(ui::Picture("Bigger", _wheel, "pc_scale_up", {kLongestEnd, 0}, EndSize)),
      _knob(ui::Picture("Knob", _wheel, "pc_selected", {}, KnobSize)),
      _fill(ui::Picture("Fill", _wheel, "pc_selected", {}, FillSize)),
      _together(ui::Picture("Together", _wheel, "pc_multi", {}, EntrySize)),
      _hub(ui::Picture("Hub", _wheel, "pc_hub", {}, HubSize)) {
  _wheel->interactable = false;
  _wheel->SetBlocksHits(false);
  _fill->fillFrom = FillFrom::Clockwise;
  Hide();
}

float RadialWheel::ReachAt(Vec2 position) {
  // The room left for the middle of an end picture. A press 200 from the side has 200 - 39 - 12 =
  // 149, a reach of 123. The nearer side decides for both, and from 137 inwards to the side the
  // reach stays at 60.
  const float room = Screen::kWidth / 2 - std::abs(position.x) - EndSize.x / 2 - EdgeMargin;
  return Clamp(room - PinchDeadZone, ShortestReach, PinchReach);
}

void RadialWheel::Reset(Vec2 position, float reach) {
  _wheel->SetLocalPosition(position);
  _reach = reach;
  // End() reads _reach, so that is set first. A reach of 200 gives 78 + 2 * 226 = 530.
  engine::Rect::Of(_track->GetObject())->SetSize(Axis::Horizontal, EndSize.x + 2 * End());
  _hubFade = _togetherHover = 0;
  for (const Ref<Image>& part : {_track, _smaller, _bigger, _knob, _together}) part->Hide();
}

void RadialWheel::Hide() {
  // A wheel made by the default constructor has no picture yet.
  if (_wheel) _wheel->Hide();
}

void RadialWheel::DrawArming(float elapsed) {
  // A short click never shows the wheel. The fill is timed from the press itself, so it is already
  // partly full when it appears.
  _wheel->SetActive(elapsed >= FillShowsAfter);
  _wheel->alpha = Ramp(elapsed, FillShowsAfter, FillShowsAfter);
  _fill->fill = Ramp(elapsed, 0, FillSeconds);
  DrawHub(GhostSize, 1);
}

void RadialWheel::DrawOpen(float elapsed, std::optional<float> pinchAmount, bool onEntry,
                           bool canResize, std::optional<float> refusedFor) {
  _wheel->Show();
  for (const Ref<Image>& part : {_track, _smaller, _bigger, _together}) part->Show();
  _wheel->alpha = _fill->fill = 1;
  Follow(_hubFade, pinchAmount.has_value());
  // Unclamped, so that the overshoot of Back is not cut off at full size.
  DrawHub(LerpUnclamped(GhostSize, 1.f, Back(Ramp(elapsed, 0, PopSeconds))), 1);

  const float out = Ramp(elapsed, 0, OpenSeconds), amount = pinchAmount.value_or(0);
  DrawTrack(Back(out), out);
  // Only the arrow on the side of the slide grows: at half the reach it is 1.15 times its size,
  // and the other clamps to no growth.
  _smaller->SetScale(out * (1 + 0.3f * Clamp01(-amount / _reach)));
  _bigger->SetScale(out * (1 + 0.3f * Clamp01(amount / _reach)));
  // What cannot change size shows it before it is tried, and shakes its arrows when it is.
  constexpr float kFaint = 0.3f, kRefusalSeconds = 0.4f, kShakeDegrees = 16;
  // Falls from 1 to 0 in 0.4 seconds, so the shake dies out and the arrows end level. Without a
  // refusal the angle is 0.
  const float refusal = refusedFor ? 1 - Clamp01(*refusedFor / kRefusalSeconds) : 0;
  for (const Ref<Image>& arrow : {_smaller, _bigger}) {
    arrow->SetAlpha(canResize ? 1 : kFaint);
    arrow->SetLocalAngle(kShakeDegrees * refusal * std::sin(40 * refusedFor.value_or(0)));
  }
  _knob->SetActive(pinchAmount.has_value());
  _knob->SetScale(1);
  // The amount comes without the dead zone, so it is added back to bring the knob level with the
  // pointer: 100 is drawn at 126.
  _knob->SetLocalPosition({amount + (amount < 0 ? -PinchDeadZone : PinchDeadZone), 0});

  Follow(_togetherHover, onEntry);
  _together->SetLocalPosition({0, Radius * Back(out)});
  _together->SetScale(out * (1 + HoverGrow * _togetherHover));
  _together->SetAlpha(Clamp01(2 * out));
}

void RadialWheel::DrawClosing(float elapsed, bool picked) {
  const float gone = Ramp(elapsed, 0, CloseSeconds), left = 1 - gone * gone;
  DrawHub(left, left);
  DrawTrack(left, left);
  for (const Ref<Image>& part : {_smaller, _bigger, _knob}) part->SetScale(left);
  if (!picked) _together->SetLocalPosition({0, Radius * left});
  // A picked entry starts from its hovered size, 1.32, and swells to 1.78 as it fades, while
  // everything else shrinks.
  _together->SetScale(picked ? (1 + 0.35f * gone) * (1 + HoverGrow) : left);
  _together->SetAlpha(picked ? 1 - gone : left);
}

void RadialWheel::DrawHub(float scale, float alpha) {
  for (const Ref<Image>& part : {_hub, _fill}) {
    part->SetScale(scale);
    // The fade is kept through closing, so a hub that a pinch made faint does not flash back.
    part->SetAlpha(alpha * (1 - HubClears * _hubFade));
  }
}

void RadialWheel::DrawTrack(float length, float alpha) {
  _track->SetScale({length, 1, 1});
  _track->SetAlpha(0.9f * alpha);
  // The ends are moved and not scaled with the track, which would stretch their pictures.
  _smaller->SetLocalPosition({-End() * length, 0});
  _bigger->SetLocalPosition({End() * length, 0});
}

}  // namespace pondero
