/*
 * Takes a mouse press on the level through the states Idle, Arming, Open and Closing, one step a
 * frame from Update. WhileIdle fixes where the press began and what it took, and the later states
 * measure from there. The gestures go out through PcMouseInput, while RadialWheel only draws. With
 * the mode at None a press arms the wheel; in another mode it holds at once, or on a mark waits to
 * see whether it is a click.
 */
#include "game/desktop/radial/pc_radial_menu.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"
#include "game/level/tools/multi_touch.h"
#include "game/level/tools/pincher.h"
#include "game/level/tools/swiper.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
using PcMouseInput::Mode;

constexpr float HoldTolerance = 16;
constexpr float PinchFullSpread = 8;
constexpr float CloseDistance = 680;
constexpr float EntryHitRadius = 80;

bool WantsTwoFingers(const Ref<Object>& thing) {
  return thing->Get<Pincher>() || thing->Get<ToucherMultiTouch>() ||
         thing->Get<SwiperMultiTouch>() || thing->Get<DraggerMultiDrag>();
}

Ref<Object> ThingUnderPointer() {
  // What the press takes, the top of what lies there, as the eye on the alien's face rather than
  // the alien: a finger left there is left on it.
  const Ref<Object> pressed = PickWorld(Input::PointerPosition());
  Ref<Object> anyTool, taken;
  for (const Ref<Object> thing :
       Physics::OverlapPoint(Input::PointerWorldPosition(), Physics::kAllLayers)) {
    // One that takes several fingers wins at once, even over a tool found earlier.
    if (WantsTwoFingers(thing)) return thing;
    if (!thing->Get<ToolBase>()) continue;
    if (!anyTool) anyTool = thing;
    // The first tool around the pressed thing is kept, but the pressed thing replaces it if it is
    // a tool itself, whatever the order of the overlaps.
    if (pressed && (!taken || thing == pressed) && pressed->IsInside(thing)) taken = thing;
  }
  return taken ? taken : anyTool;
}

// On the game's own interface, or on the bars beside the view.
bool PointerIsOffLevel(const Ref<Object>& levelScreen) {
  const Vec2 pointer = Input::PointerPosition();
  return !Screen::kBox.Contains(pointer) ||
         std::ranges::any_of(PickUi(pointer),
                             [&](const Ref<Object>& hit) { return !hit->IsInside(levelScreen); });
}

}  // namespace

Ref<PcRadialMenu> PcRadialMenu::Create(const Ref<Object>& levelScreen, Condition pointerOnMenu,
                                       Condition levelTaken) {
  const auto menu = ui::Stretch(ui::Rect("PcRadialMenu", levelScreen))->Add<PcRadialMenu>();
  menu->_pointerOnMenu = std::move(pointerOnMenu);
  menu->_levelTaken = std::move(levelTaken);
  menu->_marks = ui::Stretch(ui::Rect("Held", menu))->Add<HoldMarks>();
  menu->_wheel = RadialWheel(menu);
  return menu;
}

// The inverse of Pinch. With a reach of 200, a spread of 2 is a third of the way to 8, as log 2 /
// log 8, so the slide is 66.7 + 26 = 92.7, and for 0.5 it is -92.7. The spread must be above zero.
float PcRadialMenu::SlideFor(float spread) const {
  const float amount = _reach * std::log(spread) / std::log(PinchFullSpread);
  return amount + std::copysign(RadialWheel::PinchDeadZone, amount);
}

bool PcRadialMenu::CloseByBack() {
  // A wheel that is still arming counts as open here; one that is closing does not.
  if (!IsOpen()) return false;
  Dismiss();
  return true;
}

void PcRadialMenu::Update() {
  const bool taken = _levelTaken();
  _marks->SetActive(!taken);
  if (taken) {
    Dismiss();
  } else if (_state == State::Idle) {
    _onMark ? WhileOnMark() : WhileIdle();
  } else if (_state == State::Arming) {
    WhileArming();
  } else if (_state == State::Open) {
    WhileOpen();
  } else {
    WhileClosing();
  }
  PcMouseInput::ForgetDestroyed();
}

void PcRadialMenu::WhileIdle() {
  if (!Input::PointerWentDown() || _pointerOnMenu() || PointerIsOffLevel(Parent())) return;
  _pressedAt = ui::Pointer();
  _thing = ThingUnderPointer();
  _canResize = _thing && _thing->Get<Pincher>();
  if (PcMouseInput::Current() == Mode::None) {
    Enter(State::Arming);
    // Kept for the whole gesture, as Pinch and the drawn track must agree on what a full slide is.
    _reach = RadialWheel::ReachAt(_pressedAt);
    _wheel.Reset(_pressedAt, _reach);
  } else if (_marks->MarkAt(_pressedAt)) {
    _onMark = true;
  } else {
    Hold();
  }
}

// A click on a mark lets everything go. A drag from one belongs to the thing beneath.
void PcRadialMenu::WhileOnMark() {
  if (PcMouseInput::Current() != Mode::Together || Offset().Length() > HoldTolerance) {
    _onMark = false;
  } else if (!Input::IsPointerDown()) {
    _onMark = false;
    PcMouseInput::SetMode(Mode::None);
  }
}

void PcRadialMenu::WhileArming() {
  if (!Input::IsPointerDown() || Offset().Length() > HoldTolerance) return Dismiss();
  const float elapsed = easing::Since(_since);
  if (elapsed < RadialWheel::FillSeconds) return _wheel.DrawArming(elapsed);

  Enter(State::Open);
  _pinchAmount.reset();
  _pinchRefusedAt.reset();
  PcMouseInput::SetMenuOpen(true);
  // Close and Dismiss each end this pinch on the way out of Open.
  PcMouseInput::BeginPinch(_thing);
  _wheel.DrawOpen(0, _pinchAmount, false, _canResize);
}

void PcRadialMenu::WhileOpen() {
  const Vec2 offset = Offset();
  if (offset.Length() > CloseDistance) return Close(false);
  // The entry is centred 150 above the press, so straight up it is hit from 70 to 230.
  const bool onEntry = Distance(offset, {0, RadialWheel::Radius}) <= EntryHitRadius;
  if (!Input::IsPointerDown()) return Close(onEntry);
  if (!onEntry) Pinch(offset);
  const std::optional<float> refusedFor =
      _pinchRefusedAt ? std::optional(easing::Since(*_pinchRefusedAt)) : std::nullopt;
  _wheel.DrawOpen(easing::Since(_since), _pinchAmount, onEntry, _canResize, refusedFor);
}

void PcRadialMenu::WhileClosing() {
  const float elapsed = easing::Since(_since);
  _wheel.DrawClosing(elapsed, _picked);
  if (elapsed >= RadialWheel::CloseSeconds) Dismiss();
}

void PcRadialMenu::Enter(State state) {
  _state = state;
  _since = easing::Now();
}

void PcRadialMenu::Pinch(Vec2 offset) {
  const float beyond = std::abs(offset.x) - RadialWheel::PinchDeadZone;
  const bool setsOffSideways = beyond > 0 && std::abs(offset.y) <= std::abs(offset.x);
  // A pinch must set off more sideways than up or down, so that heading for the entry starts none.
  // Once begun it follows x alone, and back inside the dead zone it clamps to 0, a spread of 1.
  if (!_pinchAmount && !setsOffSideways) return;
  if (!_canResize) {
    // The time is cleared only when the wheel opens, so the sound comes once however long the
    // slide goes on.
    if (!_pinchRefusedAt) {
      _pinchRefusedAt = easing::Now();
      Audio::Play("SFX_Refuse");
      Log::Debug("The wheel's slide is refused: {} keeps its size",
                 _thing ? _thing->Path() : "the place under it");
    }
    return;
  }
  // With a reach of 200, x at 126 is 100 beyond the dead zone, and 8 to the power 0.5 is a spread
  // of 2.83; x at -126 gives 0.35.
  _pinchAmount = std::copysign(Clamp(beyond, 0, _reach), offset.x);
  PcMouseInput::Pinch(std::pow(PinchFullSpread, *_pinchAmount / _reach));
}

void PcRadialMenu::Close(bool picked) {
  Enter(State::Closing);
  _picked = picked;
  PcMouseInput::SetMenuOpen(false);
  PcMouseInput::EndPinch();
  if (!picked) return;
  // The mode is set first, so that the press which opened the wheel is already held under it.
  PcMouseInput::SetMode(Mode::Together);
  Hold();
}

void PcRadialMenu::Hold() {
  _thing ? PcMouseInput::Touch(_thing) : PcMouseInput::TouchSpot(_pressedAt);
}

void PcRadialMenu::Dismiss() {
  // Asked before the state is reset. Close has ended the pinch already when this follows the
  // closing animation.
  if (_state == State::Open) PcMouseInput::EndPinch();
  PcMouseInput::SetMenuOpen(false);
  _state = State::Idle;
  _onMark = false;
  _wheel.Hide();
}

Vec2 PcRadialMenu::Offset() const { return ui::Pointer() - _pressedAt; }

}  // namespace pondero
