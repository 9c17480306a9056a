/*
 * Places the menu button relative to the game screen's hint button and reads from that spot
 * whether something lies on top. Create makes the halo and the button as siblings under the level
 * screen, and Build finds the hint and subscribes to clicks and mouse mode changes. Place sets
 * position and covered state anew on each call; ShowHalo copies that position, so it belongs after
 * Place.
 */
#include "game/desktop/menu/controls_button.h"

#include "engine/input/picking.h"
#include "engine/render/screen.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/easing.h"
#include "game/desktop/menu/motion_fan.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;

constexpr std::string_view HintButton = "HintsButton";
// Without a hint button the fallback puts this one at (-400, -588).
constexpr Vec2 AboveHint{0, 172}, HintFallback{-400, -760};
constexpr Vec2 ButtonSize{146, 141}, BadgeSize{62, 62}, ModeBadgeOffset{-50, -46};
constexpr float HaloSize = 1.2f;

}  // namespace

Ref<ControlsButton> ControlsButton::Create(const Ref<Object>& levelScreen,
                                           const Ref<Object>& gameScreen) {
  // Not a child of the button, so it neither moves nor hides with it.
  const Ref<Image> halo =
      ui::Picture("PcMotionButtonHalo", levelScreen, "pc_selected", {}, ButtonSize * HaloSize);
  const auto button =
      ui::Picture("PcMotionButton", levelScreen, "pc_menu", {}, ButtonSize)->Add<ControlsButton>();
  button->Build(halo, gameScreen);
  return button;
}

void ControlsButton::Build(const Ref<Object>& halo, const Ref<Object>& gameScreen) {
  _halo = halo;
  _gameScreen = gameScreen;
  if (gameScreen) _hint = gameScreen->Find(HintButton);
  _shade = MotionFan::Shade(Get<Image>());
  _modeBadge = ui::Picture("MouseMode", this, "pc_mode_multi", ModeBadgeOffset, BadgeSize);
  On(ui::MakeClickable(this)->onClick, [this] { onClick(); });
  On(PcMouseInput::Changed(), [this] { ShowMouseMode(); });
  Place();
  ShowHalo(false);
  ShowHeldPosition();
  ShowMouseMode();
}

Box ControlsButton::BoxAbove(Vec2 hintAt) { return Box::Around(hintAt + AboveHint, ButtonSize); }

void ControlsButton::Place() {
  const Vec2 hintAt = _hint ? ui::BoxOf(_hint).Center() : HintFallback;
  // The booster row runs from the right in a language read so, but the button keeps to the card's
  // bottom left, the corner that every stage keeps plain for it.
  SetLocalPosition(BoxAbove({-std::abs(hintAt.x), hintAt.y}).Center());
  // The test uses the hint's real, unmirrored position. Without a hint, the button's own spot is
  // tested against the game screen; without a game screen either, nothing counts as covered.
  _hintCovered = _hint ? !_hint->IsActiveInHierarchy() || IsCovered(_hint, hintAt)
                       : _gameScreen && IsCovered(_gameScreen, hintAt + AboveHint);
}

bool ControlsButton::IsCovered(const Ref<Object>& control, Vec2 point) const {
  // Hits inside the level screen, such as this button, are passed over. The first other hit
  // decides: covered unless it belongs to `control`. No such hit means uncovered.
  for (const Ref<Object>& hit : PickUi(point + Screen::kBox.Center())) {
    if (!hit->IsInside(Parent())) return !hit->IsInside(control);
  }
  return false;
}

void ControlsButton::ShowHeldPosition() {
  Get<Image>()->image = ui::Art(PcMotionSimulator::IsTurned() ? "pc_upright" : "pc_menu");
}

void ControlsButton::ShowHalo(bool shown) {
  _halo->SetActive(shown);
  if (!shown) return;
  _halo->SetLocalPosition(LocalPosition());
  // Position and pulse are set only during the call, so a visible halo needs one every frame.
  _halo->SetScale(easing::Pulse(0.04f));
}

void ControlsButton::ShowMouseMode() {
  _modeBadge->SetActive(PcMouseInput::Current() == PcMouseInput::Mode::Together);
}

}  // namespace pondero
