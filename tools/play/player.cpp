/*
 * Runs a script line by line against one App whose clock moves only through Step, and turns what
 * the game logs into failures. A relaunch does not return: it replaces the process, and the new
 * one's Play goes on from what _progress carried over. Whatever the Player holds outside
 * _progress, such as reports, frame rate and window size, starts afresh then, unless a line marked
 * Repeating sets it again.
 */
#include "tools/play/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/runtime/window.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/core/boot/release_log_policy.h"
#include "game/core/boot/scenes.h"
#include "game/level/stage/level_stage_base.h"
#include "platform/services/store_folder.h"
#include "tools/play/command.h"
#include "tools/play/opened_notification.h"

namespace pondero::play {
namespace {

// Seconds of game time, which WaitUntil counts in frames, not by the machine's clock.
constexpr double kBootTimeout = 60;
// The game is not back the instant it was closed.
constexpr int64_t kRelaunchTicks = Time::kTicksPerSecond;

}  // namespace

Player::Player(Progress progress) : _progress(std::move(progress)) {
  LaunchOptions launch = _progress.launch;
  // Taken out of _progress, so that a later relaunch is not opened from the same notification
  // again.
  if (const std::string campaign = std::exchange(_progress.openedNotification, {});
      !campaign.empty())
    launch.fromNotification = OpenedNotificationId(launch.dataDir, campaign, _progress.utcTicks);
  // Or each launch would draw the same "random" ids as the one before.
  launch.seed = _progress.seed + _progress.launches;
  _app = std::make_unique<App>(launch);
  Time::Drive(_progress.utcTicks);
  ReleaseLogPolicy::Lift();
  Log::SetThreshold(LogLevel::Debug);
  Log::SetConsoleThreshold(_progress.verbose ? LogLevel::Debug : LogLevel::Off);
  On(LevelStageBase::OnReported, [this](int stageNo, std::optional<int> mistakeNo) {
    _reports.push_back({stageNo, mistakeNo ? fmt::format("mistake {}", *mistakeNo) : "complete"});
  });
  if (_progress.window) _app->OpenWindow();
}

Player::~Player() = default;

void Player::Play() {
  const Script& script = _progress.script;
  std::vector<Call> calls;
  // Each line is bound before the first is run, so whatever Bind throws comes before the game has
  // done anything.
  for (const Line& line : script) calls.push_back(Bind(line));

  // Kept apart because the loop overwrites _progress.next. A relaunch in script[4] saves 5: the
  // new process skips 0 to 4, but for the Repeating lines among them, and goes on at 5.
  const int resumeAt = _progress.next;
  for (int index = 0; index < std::ssize(script); ++index) {
    const auto& [command, arguments] = calls[index];
    if (index < resumeAt && command.needs != Command::Needs::Repeating) continue;
    // Set before the line runs: a relaunch within it must resume after it, not run it again, and
    // Note finds the running line at next - 1.
    _progress.next = index + 1;
    if (_progress.verbose) fmt::print(stderr, "{}\n", script[index].Describe());
    try {
      if (command.needs == Command::Needs::Game && !_started) Boot();
      command.run(*this, arguments);
      // A command may log without stepping a frame, which Step's own check would not see.
      CheckLog();
    } catch (const std::exception& error) {
      FailAt(script[index].Describe(), error.what());
    }
  }

  try {
    // A script that ends on a relaunch has no line left to boot the game, so it is booted here to
    // see that it comes up.
    if (_progress.launches > 0 && !_started) Boot();
    // Closed before the log is, so that faults logged while the game shuts down count too.
    _app.reset();
    CloseLog();
  } catch (const std::exception& error) {
    FailAt(script.empty() ? "at the end" : "after " + script.back().Describe(), error.what());
  }
}

void Player::Start() {
  if (!std::exchange(_started, true)) _app->Start();
}

void Player::Boot() {
  Start();
  if (!WaitUntil([] { return !FindScene(Scenes::kSplashName); }, kBootTimeout))
    throw Failure(fmt::format("the game was still on its splash screen after {} s", kBootTimeout));
  Step();
}

// The raised launch count also shifts the seed: with seed 1 the first launch draws from 1, the
// next from 2. CloseLog comes before the process is replaced because anticipated faults are not
// carried over.
void Player::Relaunch(bool letItSave) {
  _progress.utcTicks = Time::UtcTicks() + kRelaunchTicks;
  ++_progress.launches;
  if (letItSave) _app.reset();
  CloseLog();
  ExecuteAgain(_progress);
}

void Player::SwitchDevice(int device) {
  if (device < 1) throw Failure("devices are numbered from 1");
  // Noted at the first switch only, so that folders do not nest: device 3 after device 2 lies in
  // the first folder's device-3, not inside device-2.
  if (_progress.firstDataDir.empty()) _progress.firstDataDir = _progress.launch.dataDir;
  if (_progress.launch.backendDir.empty())
    _progress.launch.backendDir = platform::services::StoreFolder();
  _progress.launch.dataDir = device == 1
                                 ? _progress.firstDataDir
                                 : _progress.firstDataDir / fmt::format("device-{}", device);
  std::filesystem::create_directories(_progress.launch.dataDir);
  Relaunch(true);
}

void Player::RelaunchFromNotification(std::string campaign) {
  // An empty campaign means no notification in Progress, so "the latest" needs a mark of its own.
  _progress.openedNotification = campaign.empty() ? "*" : std::move(campaign);
  Relaunch(false);
}

void Player::SetFocus(bool hasFocus) {
  if (hasFocus) {
    Application::SetPaused(false);
    Application::SetFocus(true);
  } else {
    // A finger still down is cancelled, not lifted, and before the game hears that it lost focus.
    Input::Push(input::PointerCancel{});
    _hand.Forget();
    Application::SetFocus(false);
    Application::SetPaused(true);
  }
  Step();
}

int Player::FramesIn(double seconds) const {
  // The small allowance keeps a quotient that rounding left a hair above 3 from becoming 4, while
  // 3.5 still gives 4. Negative times give 0, and the upper bound fits an int.
  return static_cast<int>(std::clamp(std::ceil(seconds / _frameSeconds - 1e-3), 0., 1e9));
}

int Player::FramesAsLongAs(int frames) const {
  // Six frames are 0.1 s: 6 frames at 60 a second, 3 at 30, and 1 at 5.
  return frames <= 0 ? 0 : std::max(1, FramesIn(frames / 60.0));
}

void Player::SetFrameRate(int framesPerSecond) { _frameSeconds = 1.0 / framesPerSecond; }

void Player::ResizeWindow(Vec2 size) {
  _windowSize = size;
  Window::Resize(size);
}

void Player::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    onFrameBegin();
    ++_frameCount;
    _app->StepDriven(_frameSeconds);
    onFrameEnd();
    CheckLog();
    // The game's own wish to relaunch is met between frames. The frames still to be stepped are
    // dropped, and the script goes on at its next line.
    if (Application::IsRelaunchRequested()) Relaunch(true);
  }
}

bool Player::WaitUntil(const std::function<bool()>& condition, double seconds) {
  // With three frames to spend, the condition is asked four times; with none, once and without a
  // step.
  for (int frames = FramesIn(seconds); !condition(); --frames) {
    if (frames == 0) return false;
    Step();
  }
  return true;
}

std::filesystem::path Player::ShotPath(const std::string& name) const {
  const char* shots = std::getenv("PONDERO_SHOTS");
  // A script run by hand leaves its pictures in the build folder, not in the checkout.
  const std::filesystem::path folder =
      shots && *shots ? std::filesystem::path(shots)
                      : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "shots";
  // An absolute name replaces the folder altogether, as the path operator does.
  return std::filesystem::absolute(folder / name);
}

void Player::Note(std::string_view text) const {
  fmt::print(stderr, "{}\n  note: {}\n", _progress.script[_progress.next - 1].Describe(), text);
}

void Player::CheckLog() {
  const std::vector<std::string> faults = _faults.TakeFaults();
  if (!faults.empty()) throw LoggedFault("the game logged: " + Join(faults, "\nand: "));
}

void Player::CloseLog() {
  CheckLog();
  const std::vector<std::string> missed = _faults.StillAnticipated();
  if (!missed.empty()) throw Failure("the game never logged: " + Join(missed, "\nor: "));
}

void Player::FailAt(const std::string& place, std::string_view what) {
  std::string report = fmt::format("{}\n{}", place, what);
  for (const std::string& error : _faults.RecentErrors()) report += "\nearlier error: " + error;
  // Indents all but the first line, so that the reasons stand beneath the place that failed.
  throw Failure(ReplaceAll(report, "\n", "\n  "));
}

}  // namespace pondero::play
