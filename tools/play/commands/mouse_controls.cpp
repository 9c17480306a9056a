// What takes several fingers or a moving phone, done as a player with a mouse does it.

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/menu/pc_controls_menu.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

using PcLevelNeeds::Need;

// The limit of each single wait, not of a whole command.
constexpr double kPatienceSeconds = 5;
constexpr double kSlideSeconds = 0.4;

// Asked afresh each time, so a loop such as the one in Hold sees the mode change between two
// targets.
bool IsHolding() { return PcMouseInput::Current() == PcMouseInput::Mode::Together; }

void Await(Player& player, const std::function<bool()>& condition, const char* complaint) {
  if (!player.WaitUntil(condition, kPatienceSeconds)) throw Failure(complaint);
}

// Searches again on each poll, so controls that appear during the wait are found too. Never
// returns null: running out of time throws.
Ref<PcControlsMenu> AwaitControls(Player& player) {
  Ref<PcControlsMenu> controls;
  Await(
      player,
      [&] {
        controls = FindComponent<PcControlsMenu>();
        return controls && !controls->LevelTaken() && controls->IsReady();
      },
      "the mouse controls are not there: no stage is being played, or it takes no input");
  return controls;
}

// The goal is fixed before the glide, from where the hand is now. The hand stays down if it was
// down; releasing it is the caller's part.
void Slide(Player& player, Vec2 offset, double seconds) {
  const Vec2 goal = player.GetHand().Position() + offset;
  player.GetHand().Glide([goal] { return goal; }, seconds);
  player.Step(2);
}

// Presses until the wheel opens, slides as far as that wheel asks, and lets go.
void UseWheel(Player& player, const Target& target,
              const std::function<Vec2(const PcRadialMenu&)>& slide, double seconds) {
  // Fetched before the press, so that the wait below can tell when the press has ended the stage
  // and taken them away.
  const Ref<PcControlsMenu> controls = AwaitControls(player);
  player.GetHand().Press(target.AwaitPressPoint(player));
  // The press alone may end the stage.
  Await(
      player, [&] { return PcMouseInput::IsMenuOpen() || !controls || controls->LevelTaken(); },
      "a long press there does not open the wheel");
  // Without a wheel the slide has no length, but the hand is still released.
  const Ref<PcRadialMenu> wheel = FindComponent<PcRadialMenu>();
  Slide(player, wheel ? slide(*wheel) : Vec2(), seconds);
  player.GetHand().Release();
  player.Wait(RadialWheel::CloseSeconds);
}

// Both ends of the range are allowed, three halvings or three doublings. The checks come before
// any press, so a refused pinch leaves the game untouched.
void Pinch(Player& player, const Arguments& arguments) {
  const auto factor = static_cast<float>(arguments.Number(1));
  if (factor < 0.125f || factor > 8) throw Failure("one pinch scales by 0.125 to 8");
  if (IsHolding()) throw Failure("things are being held: `let go` first");
  UseWheel(
      player, Target(arguments[0]),
      [factor](const PcRadialMenu& wheel) { return Vec2(wheel.SlideFor(factor), 0); },
      arguments.Number(2, kSlideSeconds));
}

// In `hold A B` with nothing held yet, A is taken by sliding up on the wheel, which starts the
// holding, and B by a plain tap. If things are held already, A is tapped as well.
void Hold(Player& player, const Arguments& arguments) {
  for (size_t index = 0; index < arguments.Count(); ++index) {
    const Target target(arguments[index]);
    if (!IsHolding()) {
      UseWheel(
          player, target, [](const PcRadialMenu&) { return Vec2(0, RadialWheel::Radius); },
          kSlideSeconds / 2);
      continue;
    }
    const Ref<PcControlsMenu> controls = AwaitControls(player);
    const Vec2 point = target.AwaitPressPoint(player);
    // Marks are looked up from the screen's middle, while the press point counts from its corner.
    if (controls->GetInChildren<HoldMarks>()->MarkAt(point - Screen::kBox.Center()))
      throw Failure(arguments[index] + " lies under a mark, where a click lets everything go");
    player.GetHand().Tap(point);
  }
}

// The check comes first because Escape with nothing held would act on something else, such as an
// open popup.
void LetGo(Player& player, const Arguments&) {
  if (!IsHolding()) throw Failure("nothing is being held");
  AwaitControls(player);
  player.Step();
  player.GetHand().Strike(Key::Escape);
}

void ClickButton(Player& player) {
  AwaitControls(player);
  player.GetHand().Tap(Target("PcMotionButton").AwaitPressPoint(player));
}

// Controls that have gone count as done, since the motion may have ended the stage. Running out of
// time is no failure here.
void AwaitMotion(Player& player) {
  const Ref<PcControlsMenu> controls = FindComponent<PcControlsMenu>();
  player.WaitUntil([&] { return !controls || controls->IsReady(); }, kPatienceSeconds);
}

// On a turned phone the button brings it upright; on an upright one it would open the fan, hence
// the early return.
void Straighten(Player& player) {
  AwaitControls(player);
  if (!PcMotionSimulator::IsTurned()) return;
  ClickButton(player);
  AwaitMotion(player);
}

// The fan opens only while the phone is upright.
void PressEntry(Player& player, Need need) {
  // Leaves the hand pressed on the entry: PlayMotion lets go at once, while Tilt slides first.
  Straighten(player);
  ClickButton(player);
  const Ref<MotionFan> fan = FindComponent<MotionFan>();
  Await(player, [&] { return fan && fan->SettledFor(); }, "the controls menu did not stay open");
  const std::optional<int> index = EntryFor(need);
  if (!index) throw Failure("the controls menu has no entry for that motion");
  // Entry boxes count from the screen's middle, so its centre is added to get a point for the
  // hand.
  const Box entry = PcControlsUi::BoxOf(fan->Controls()[*index]);
  player.GetHand().Press(entry.Center() + Screen::kBox.Center());
}

void PlayMotion(Player& player, Need need) {
  PressEntry(player, need);
  player.GetHand().Release();
  AwaitMotion(player);
}

// Any word but upright, left and right turns the phone upside down, which is how `over` gets
// there.
void Turn(Player& player, const Arguments& arguments) {
  const std::string& way = arguments[0];
  if (way == "upright") return Straighten(player);
  PlayMotion(player, way == "left"    ? Need::TurnLeft
                     : way == "right" ? Need::TurnRight
                                      : Need::UpsideDown);
}

// The press is held until the slider shows, and the same press then drags it. 180 slides the full
// reach, so 90 goes half of it to the right and -90 half to the left.
void Tilt(Player& player, const Arguments& arguments) {
  PressEntry(player, Need::ByHand);
  Await(player, [] { return Target("PcTiltSlider").IsShown(); }, "the tilt slider did not open");
  Slide(player, {static_cast<float>(arguments.Number(0)) / 180 * TiltSlider::TiltReach, 0},
        arguments.Number(1, kSlideSeconds));
  player.GetHand().Release();
  AwaitMotion(player);
}

const CommandTable kMouseControls{
    {"pinch T FACTOR [S]", Pinch},
    {"hold T [T...]", Hold},
    {"let go", LetGo},
    {"shake", [](Player& player, const Arguments&) { PlayMotion(player, Need::Shake); }},
    {"turn left|right|over|upright", Turn},
    {"tilt X [S]", Tilt},
};

}  // namespace
}  // namespace pondero::play
