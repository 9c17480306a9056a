/*
 * Lays out a speech bubble and its tail beside a target control. Show settles the side once, by
 * writing the text for a side and asking Covers whether the result hides a control to keep clear.
 * Place works out the geometry from the current side and bubble size, so Write has to run before
 * it. LateUpdate then only calls Follow, which moves the bubble with its target on the side
 * already chosen, or hides it when the target is gone or inactive.
 */
#include "game/desktop/help/pc_tooltip.h"

#include "engine/render/screen.h"
#include "game/desktop/easing.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;

constexpr float MaxTextWidth = 400, MinTextWidth = 170, FontSize = 36;
constexpr Vec2 Padding{30, 20}, TailSize{44, 36};
constexpr float TailOverlap = 8;
constexpr float Gap = 4;  // between the control and the tail
constexpr float ScreenMargin = 14;
constexpr float CornerRoom = 44;  // between the tail and a corner
constexpr float MayTouch = 14;
constexpr float PopSeconds = 0.14f;

// The farthest the bubble may reach from the middle of the view, which is the origin of all
// positions here.
constexpr Vec2 kReach = Screen::kSize / 2 - Vec2(ScreenMargin, ScreenMargin);

// At the control's resting size, so that the bubble does not throb with it.
Box Where(const Ref<Object>& control) {
  return Box::Around(ui::BoxOf(control).Center(), Rect::Of(control)->Size());
}

}  // namespace

Ref<PcTooltip> PcTooltip::Create(const Ref<Object>& levelScreen) {
  const Ref<PcTooltip> tooltip = ui::Rect("PcTooltip", levelScreen)->Add<PcTooltip>();
  tooltip->Build();
  tooltip->Hide();
  return tooltip;
}

void PcTooltip::Build() {
  _bubble = ui::Picture("Bubble", this, "pc_panel", {}, {100, 100})->GetRect();
  _clicks = _bubble->Add<PointerEvents>();
  On(_clicks->onClick, [this] { Clicked(); });
  _tail = ui::Picture("Tail", this, "pc_tail", {}, TailSize)->GetRect();
  // Hangs the tail by the middle of its top edge, its root, so that Follow can turn it there: by
  // -90 degrees it points left, at a control beside it.
  _tail->SetPivot({0.5f, 1});
  _text = ui::Text("Text", _bubble, {}, {MaxTextWidth, 100}, FontSize);
}

void PcTooltip::Show(const Ref<Object>& target, Phrase text, bool clickable,
                     const List<Ref<Object>>& keepClear) {
  if (!target) return;
  // The pop starts over only for a new target, so Show may be called repeatedly for the same one.
  // Hide clears the target, and the next Show pops again.
  if (std::exchange(_target, target) != target) _shownAt = easing::Now();
  SetActive(true);
  _clicks->SetEnabled(clickable);
  ui::Say(_text, text);

  Write(Side::Above, MaxTextWidth);
  // The text width left on the right, after gap, tail and padding: the distance from the control's
  // edge to the limit, less 92. At least 262 units are thus needed for the narrowest text, and 492
  // for the full 400.
  const float room =
      kReach.x - (Where(target).max.x + Gap + TailSize.y - TailOverlap) - 2 * Padding.x;
  if (Covers(keepClear) && room >= MinTextWidth) {
    Write(Side::Right, std::min(room, MaxTextWidth));
    // If the right side hides something as well, the bubble goes back above.
    if (Covers(keepClear)) Write(Side::Above, MaxTextWidth);
  }
  Follow();
}

void PcTooltip::Hide() {
  _target = {};
  SetActive(false);
}

bool PcTooltip::PointerOnIt() const {
  return IsShown() && _clicks->IsEnabled() && ui::PointerIsOn(_bubble);
}

void PcTooltip::LateUpdate() { _target && _target->IsActiveInHierarchy() ? Follow() : Hide(); }

void PcTooltip::Write(Side side, float width) {
  _side = side;
  const Ref<Rect> text = _text->GetRect();
  // The width has to be set before the height is measured, since wrapping depends on it. Text that
  // prefers 312.4 gets 315 and a bubble of 375; text that prefers 650 is held to 400 and wraps.
  text->SetSize(Axis::Horizontal,
                std::min(std::ceil(_text->PreferredSize(Axis::Horizontal)) + 2, width));
  text->SetSize(Axis::Vertical, std::ceil(_text->PreferredSize(Axis::Vertical)));
  _bubble->SetSize(text->Size() + 2 * Padding);
}

PcTooltip::Placement PcTooltip::Place() const {
  const Box control = Where(_target);
  const Vec2 middle = control.Center(), size = _bubble->Size();
  Vec2 tip, root, corner;
  if (_side == Side::Above) {
    tip = {middle.x, control.max.y + Gap};
    // The bubble starts 44 units left of the control's middle and extends to the right, unless the
    // screen limit pushes it back.
    corner.x = Clamp(middle.x - CornerRoom, -kReach.x, kReach.x - size.x);
    root = {Clamp(middle.x, corner.x + CornerRoom, corner.x + size.x - CornerRoom),
            tip.y + TailSize.y};
    corner.y = root.y - TailOverlap;
  } else {
    tip = {control.max.x + Gap, middle.y};
    corner.y = Clamp(middle.y - size.y / 2, -kReach.y, kReach.y - size.y);
    // A bubble lower than 88 units has no 44 to spare at both ends; half its height keeps the
    // clamp's bounds in order and puts the root in the middle.
    const float room = std::min(CornerRoom, size.y / 2);
    root = {tip.x + TailSize.y, Clamp(middle.y, corner.y + room, corner.y + size.y - room)};
    corner.x = root.x - TailOverlap;
  }
  return {{corner, corner + size}, tip, root};
}

bool PcTooltip::Covers(const List<Ref<Object>>& controls) const {
  const Box bubble = Place().bubble;
  return std::ranges::any_of(controls, [&](const Ref<Object>& control) {
    // Shrinking the control by 14 on each side lets the bubble overlap its rim. The target itself,
    // empty entries and hidden controls do not count.
    return control && control != _target && control->IsActiveInHierarchy() &&
           !bubble.Intersection(Where(control).Grown(-MayTouch)).IsEmpty();
  });
}

// The tooltip's own origin is the tail's tip, so that the bubble grows out of it.
void PcTooltip::Follow() {
  const auto [bubble, tip, tailRoot] = Place();
  SetLocalPosition(tip);
  SetScale(Lerp(0.7f, 1.f, easing::OutQuad(Clamp01(easing::Since(_shownAt) / PopSeconds))));
  _bubble->SetLocalPosition(bubble.Center() - tip);
  _tail->SetLocalPosition(tailRoot - tip);
  _tail->SetLocalAngle(_side == Side::Above ? 0 : -90);
}

}  // namespace pondero
