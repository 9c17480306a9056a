#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "tools/play/command.h"
#include "tools/play/player.h"
#include "tools/play/target.h"

namespace pondero::play {
namespace {

constexpr double kMoveSeconds = 0.4;
constexpr double kSwipeSeconds = 0.15;
constexpr double kDoubleClickSeconds = 0.15;
constexpr float kSwipeLength = 2 * Screen::kUnitsPerWorldUnit;
// Long enough at 60 a second for the physics to notice where a dragged thing has come to rest.
constexpr int kSettleFrames = 4;

// `grip` is where the hand holds the thing, from its middle.
void MoveTo(Player& player, const Target& goal, double seconds, Vec2 grip = {}) {
  Vec2 point = goal.Middle();
  if (!Screen::kBox.Contains(point)) throw Failure("the place to move to is off the screen");
  // The goal may vanish as the hand gets there; the hand then finishes its motion.
  const Ref<Object> object = goal.Find();
  player.GetHand().Glide(
      [&] {
        if (object && object->IsActiveInHierarchy()) point = goal.Middle();
        return Screen::kBox.ClosestPoint(point + grip);
      },
      seconds);
  player.Step(player.FramesAsLongAs(kSettleFrames));
}

void Drag(Player& player, const Arguments& arguments) {
  const Target thing(arguments[0]);
  const Vec2 point = thing.AwaitPressPoint(player);
  const Vec2 grip = point - thing.Middle();
  player.GetHand().Press(point);
  MoveTo(player, Target(arguments[1]), arguments.Number(2, kMoveSeconds), grip);
  player.GetHand().Release();
}

void Swipe(Player& player, const Arguments& arguments) {
  const std::string& way = arguments[1];
  const Vec2 direction(way == "right"  ? 1
                       : way == "left" ? -1
                                       : 0,
                       way == "up"     ? 1
                       : way == "down" ? -1
                                       : 0);
  const Vec2 from = Target(arguments[0]).AwaitPressPoint(player);
  player.GetHand().Drag(from, Screen::kBox.ClosestPoint(from + direction * kSwipeLength),
                        kSwipeSeconds);
}

void Tap(Player& player, const Arguments& arguments) {
  // Taps made in a row come as quickly as they do, also on what the first uncovered.
  const int count = arguments.Integer(1, 1);
  for (int taps = count; taps > 0; --taps)
    player.GetHand().Tap(Target(arguments[0]).AwaitPressPoint(player, taps == count));
}

// The second click does not wait for the target: it lands on whatever has taken its place.
void DoubleClick(Player& player, const Arguments& arguments) {
  const Vec2 point = Target(arguments[0]).AwaitPressPoint(player);
  player.GetHand().Tap(point);
  player.Wait(arguments.Number(1, kDoubleClickSeconds));
  player.GetHand().Tap(point);
}

void StrikeKey(Player& player, const Arguments& arguments) {
  const std::string& name = arguments[0];
  player.GetHand().Strike(name == "escape"  ? Key::Escape
                          : name == "enter" ? Key::Enter
                          : name == "f1"    ? Key::F1
                                            : Key::Backspace);
}

const CommandTable kGestures{
    {"tap T [N]", Tap},
    {"double T [S]", DoubleClick},
    {"press T",
     [](Player& player, const Arguments& arguments) {
       player.GetHand().Press(Target(arguments[0]).AwaitPressPoint(player));
     }},
    {"move T [S]",
     [](Player& player, const Arguments& arguments) {
       MoveTo(player, Target(arguments[0]), arguments.Number(1, kMoveSeconds));
     }},
    {"release [N]",
     [](Player& player, const Arguments& arguments) {
       if (arguments.Count() == 0) return player.GetHand().Release();
       player.GetHand().Release(std::clamp(arguments.Integer(0), 1, 60));
     }},
    {"drag T T [S]", Drag},
    {"swipe T left|right|up|down", Swipe},
    {"scroll T X",
     [](Player& player, const Arguments& arguments) {
       player.GetHand().Jump(Target(arguments[0]).AwaitPressPoint(player));
       Input::Push(input::Wheel{{0, static_cast<float>(arguments.Number(1))}});
       player.Step(2);
     }},
    {"key escape|enter|backspace|f1", StrikeKey},
    {"type TEXT",
     [](Player& player, const Arguments& arguments) {
       Input::Push(input::Text{arguments[0]});
       player.Step(2);
     }},
};

}  // namespace
}  // namespace pondero::play
