/*
 * Script commands for the game's process as a whole: how it starts, its scene, clock, frame rate,
 * window, focus and relaunch. The table at the end ties each pattern to a handler, which reads its
 * arguments by position and hands the work to the player, the clock or the scene functions. A
 * handler throws Failure when a value is out of range or an expectation is not met; returning
 * normally means success.
 */
#include "engine/base/time.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "tools/play/command.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

using enum Command::Needs;

void ExpectQuit(Player& player, const Arguments&) {
  constexpr double kPatienceSeconds = 2;
  if (!player.WaitUntil(Application::IsQuitRequested, kPatienceSeconds))
    throw Failure("the game has not asked to quit");
}

void ExpectNoErrors(Player& player, const Arguments&) {
  // Asked once, without waiting, so an error logged in a later frame needs another check.
  if (!player.RecentErrors().empty()) throw Failure("the game has logged errors");
}

// As on a slow or loaded machine, whose frames are long: the pointer goes further in each.
void SetFrameRate(Player& player, const Arguments& arguments) {
  const int framesPerSecond = arguments.Integer(0);
  if (framesPerSecond < 3 || framesPerSecond > 240)
    throw Failure("a frame rate is from 3 to 240 frames a second");
  player.SetFrameRate(framesPerSecond);
}

// The view letterboxes in it, as in a window whose edge the player has dragged.
void ResizeWindow(Player& player, const Arguments& arguments) {
  constexpr int kSmallest = 180, kLargest = 2160;
  const int width = arguments.Integer(0), height = arguments.Integer(1);
  // Testing the smaller side against the lower bound and the larger against the upper covers both
  // sides: 1920 by 1080 passes, while 170 by 400 fails on its 170.
  if (std::min(width, height) < kSmallest || std::max(width, height) > kLargest)
    throw Failure(fmt::format("a window is from {} to {} wide and high", kSmallest, kLargest));
  player.ResizeWindow(Vec2(width, height));
}

void LoadOwnScene(Player& player, const Arguments& arguments) {
  player.StayUnbooted();
  const std::filesystem::path file = arguments[0];
  // A path that exists from the working directory is made absolute; any other goes to LoadScene as
  // it was written.
  SetActiveScene(LoadScene(exists(file) ? absolute(file) : file));
  player.Step();
}

// "relaunch" and "kill" make the same call and differ only in the flag.
const CommandTable kProcess{
    {"boot", [](Player& player, const Arguments&) { player.Boot(); }, Nothing},
    {"start", [](Player& player, const Arguments&) { player.Start(); }, Nothing},
    {"scene FILE", LoadOwnScene, Nothing},
    {"wait S",
     [](Player& player, const Arguments& arguments) { player.Wait(arguments.Number(0)); }},
    {"clock S", [](Player&, const Arguments& arguments) { Time::ShiftUtc(arguments.Number(0)); },
     Nothing},
    {"frame rate N", SetFrameRate, Repeating},
    {"window W H", ResizeWindow, Repeating},
    {"focus on|off",
     [](Player& player, const Arguments& arguments) { player.SetFocus(arguments[0] == "on"); }},
    {"expect no errors", ExpectNoErrors},
    {"expect quit", ExpectQuit},
    {"relaunch", [](Player& player, const Arguments&) { player.Relaunch(true); }},
    {"kill", [](Player& player, const Arguments&) { player.Relaunch(false); }},
    {"device N",
     [](Player& player, const Arguments& arguments) { player.SwitchDevice(arguments.Integer(0)); }},
};

}  // namespace
}  // namespace pondero::play
