/*
 * Poses a fixed set of UI pictures from the seconds passed in. No clock is kept here, so the
 * caller has to call a film every frame. The constructor builds all parts once under one stage.
 * The two mouse films wrap the time into a loop, choose the visible parts with ShowBoxes, and then
 * set pointer, menu and boxes through Point, OpenMenu and Hold. They share the same pictures, so
 * each sets again the scales and the hub's alpha that the other changes.
 */
#include "game/desktop/help/mouse_demo.h"

#include "engine/ui/mirrored.h"
#include "game/desktop/easing.h"
#include "game/desktop/menu/motion_entries.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
using easing::Ramp;

constexpr Color Orange{1, 0.72f, 0.3f}, Blue{0.5f, 0.78f, 1};
constexpr Vec2 HubSize{118, 114}, EntrySize{112, 108}, RingSize{150, 146}, CursorSize{63, 72};
constexpr Vec2 BoxSize{150, 150}, MarkSize{205, 205};
// Slide carries the pointer 20 units past the middle of a side entry, while Together moves it by
// exactly MenuRadius to stop on the top one.
constexpr float MenuRadius = 150, Slide = 170;
constexpr Vec2 MotionIconSize{92, 92}, MotionNameSize{560, 92};
constexpr float MotionRowHeight = 102, MotionIconX = -310, MotionNameX = 40, MotionNameFont = 36;

// Both films begin alike.
constexpr float kPressAt = 0.7f, kMenuAt = 1.3f;

float Ease(float t, float from, float to) { return easing::Smoothstep(InverseLerp(from, to, t)); }
bool During(float t, float from, float to) { return from <= t && t < to; }

// `held` runs from 0 (free) to 1 (held). At 1 the box has 0.92 of its size and 0.8 of its colour,
// with its alpha unchanged. Scale 0 is what makes the mark vanish.
void Hold(const Ref<Image>& box, const Ref<Image>& mark, Vec2 position, Color color, float held) {
  box->SetLocalPosition(position);
  box->SetScale(1 - 0.08f * held);
  box->color = (color * (1 - 0.2f * held)).WithAlpha(color.a);
  mark->SetLocalPosition(position);
  mark->SetScale(held);
}

}  // namespace

// Members are initialised in the order the class declares them, so _menu has to stay declared
// ahead of the entries and the hub, which take it as their parent.
MouseDemo::MouseDemo(const Ref<Object>& stage)
    : _boxA(ui::Picture("ShapeA", stage, "pc_panel", {}, BoxSize)),
      _boxB(ui::Picture("ShapeB", stage, "pc_panel", {}, BoxSize)),
      _markA(ui::Picture("MarkA", stage, "pc_mark", {}, MarkSize)),
      _markB(ui::Picture("MarkB", stage, "pc_mark", {}, MarkSize)),
      _menu(ui::Rect("Menu", stage)),
      _smaller(ui::Picture("Smaller", _menu, "pc_scale_down", {-MenuRadius, 0}, EntrySize)),
      _bigger(ui::Picture("Bigger", _menu, "pc_scale_up", {MenuRadius, 0}, EntrySize)),
      _together(ui::Picture("Together", _menu, "pc_multi", {0, MenuRadius}, EntrySize)),
      _hub(ui::Picture("Hub", _menu, "pc_hub", {}, HubSize)),
      _ring(ui::Picture("Hold", stage, "pc_selected", {}, RingSize)),
      _cursor(ui::Picture("Pointer", stage, "pc_cursor", {}, CursorSize)) {
  _ring->fillFrom = FillFrom::Clockwise;
  // Positions given to Point land on a spot near the picture's upper left corner, not on its
  // middle.
  _cursor->GetRect()->SetPivot({0.14f, 0.92f});
  _motionList = ui::Rect("Motions", stage);
  // The icons stand where a line of text begins.
  const float start = ReadingDirection::IsRightToLeft() ? -1 : 1;
  for (int i = 0; i < kMotionCount; ++i) {
    // Centres the rows on the stage: five motions stand at 204, 102, 0, -102 and -204, the first
    // on top.
    const float y =
        MotionRowHeight * (static_cast<float>(kMotionCount - 1) / 2 - static_cast<float>(i));
    _motionIcons.push_back(
        ui::Picture("Icon", _motionList, Motions[i].art, {start * MotionIconX, y}, MotionIconSize));
    const Ref<Label> name =
        ui::Text("Name", _motionList, {start * MotionNameX, y}, MotionNameSize, MotionNameFont);
    name->align = TextAlign::Start;
    ui::Say(name, Motions[i].tip);
  }
  _motionList->Hide();
}

// Showing the boxes switches on only what both mouse films need throughout. The second box is left
// to the film, and ring and menu to OpenMenu, which switches them by time.
void MouseDemo::ShowBoxes(bool shown) {
  for (const Ref<Image>& part : {_boxA, _markA, _cursor}) part->SetActive(shown);
  if (!shown) {
    for (const Ref<Image>& part : {_boxB, _markB, _ring}) part->Hide();
    _menu->Hide();
  }
  _motionList->SetActive(!shown);
}

void MouseDemo::PhoneMotions(float seconds) {
  ShowBoxes(false);
  for (int i = 0; i < kMotionCount; ++i)
    _motionIcons[i]->SetLocalAngle(Motions[i].MotionAngle(seconds));
}

void MouseDemo::Bigger(float seconds) {
  constexpr Vec2 kStart{240, -215}, kBox{0, -10};
  constexpr float kLetGoAt = 4.8f;
  const float t = Repeat(seconds, 6.4f);
  // Reaches 170 at 2.8 s, then loses twice that to stand at -170 from 4.5 s. It stays there until
  // the loop restarts, so `back` has to end before that, at 6.3 s of 6.4, or pointer and box would
  // jump.
  const float slide = Slide * (Ease(t, 1.6f, 2.8f) - 2 * Ease(t, 3.1f, 4.5f));
  const float back = Ease(t, 5.4f, 6.3f);
  ShowBoxes(true);

  const Vec2 pointer = Lerp(kStart, kBox, Ease(t, 0, kPressAt)) + Vec2(slide, 0);
  Point(Lerp(pointer, kStart, back), During(t, kPressAt, kLetGoAt));
  OpenMenu(kBox, t, kLetGoAt);
  _hub->SetAlpha(1 - Clamp01(std::abs(slide) / 60));
  _bigger->SetScale(1 + 0.3f * Clamp01(slide / 60));
  _smaller->SetScale(1 + 0.3f * Clamp01(-slide / 60));
  _together->SetScale(1);

  Hold(_boxA, _markA, kBox, Orange, 0);
  // Has to follow Hold, which sets the scale too. A full slide gives 1.7 to the right and 0.55 to
  // the left.
  _boxA->SetScale(Lerp(1 + (slide >= 0 ? 0.7f : 0.45f) * slide / Slide, 1.f, back));
  _boxB->Hide();
  _markB->SetScale(0);
}

void MouseDemo::Together(float seconds) {
  constexpr Vec2 kStart{0, -235}, kBoxA{-170, -30}, kBoxB{170, -30}, kMarkA{-112, 28};
  constexpr float kLetGoAt = 2.1f;
  const float t = Repeat(seconds, 7.2f);
  const float toEntry = Ease(t, 1.6f, kLetGoAt);
  ShowBoxes(true);

  Vec2 pointer = Lerp(kStart, kBoxA, Ease(t, 0, kPressAt)) + Vec2(0, MenuRadius * toEntry);
  // Each leg starts from where the earlier ones ended, so the time spans have to stay in order and
  // apart.
  pointer = Lerp(pointer, kBoxB, Ease(t, 2.6f, 3.3f));
  pointer = Lerp(pointer, kMarkA, Ease(t, 4.8f, 5.3f));
  pointer = Lerp(pointer, kStart, Ease(t, 6, 6.9f));
  Point(pointer, During(t, kPressAt, kLetGoAt) || During(t, 3.3f, 3.5f) || During(t, 5.3f, 5.5f));
  OpenMenu(kBoxA, t, kLetGoAt);
  _hub->SetAlpha(1);
  _bigger->SetScale(1);
  _smaller->SetScale(1);
  _together->SetScale(1 + 0.3f * toEntry);

  // One factor frees both boxes, although only the first one's mark is clicked. It falls from 1 to
  // 0 between 5.4 and 5.55 s, during the click that starts at 5.3 s.
  const float holding = 1 - Ramp(t, 5.4f, 0.15f);
  _boxB->Show();
  Hold(_boxA, _markA, kBoxA, Orange, Ramp(t, 2.15f, 0.2f) * holding);
  Hold(_boxB, _markB, kBoxB, Blue, Ramp(t, 3.4f, 0.2f) * holding);
}

void MouseDemo::Point(Vec2 position, bool isDown) {
  _cursor->SetLocalPosition(position);
  _cursor->SetScale(isDown ? 0.86f : 1);
}

void MouseDemo::OpenMenu(Vec2 position, float t, float closesAt) {
  _ring->SetActive(During(t, kPressAt, kMenuAt));
  _ring->SetLocalPosition(position);
  _ring->fill = InverseLerp(kPressAt, kMenuAt, t);

  // Zero until 1.3 s and again from 0.18 s after `closesAt`, which is 2.28 s in Together; the menu
  // is switched off at those times.
  const float shown = Ramp(t, kMenuAt, 0.2f) * (1 - Ramp(t, closesAt, 0.18f));
  _menu->SetActive(shown > 0);
  _menu->SetLocalPosition(position);
  _menu->SetScale(shown);
}

}  // namespace pondero
