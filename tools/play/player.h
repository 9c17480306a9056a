#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/event.h"
#include "tools/play/fault_log.h"
#include "tools/play/hand.h"
#include "tools/play/progress.h"

namespace pondero {
class App;
}

namespace pondero::play {

struct StageReport {
  int stageNo = 0;
  std::string outcome;  // "complete" or "mistake 2".
};

// Runs a script against the real game, whose clock moves only when the player steps it.
class Player : public Owner {
 public:
  explicit Player(Progress progress);
  ~Player() override;

  // Runs the remaining lines and closes the game. Throws a Failure that names the line.
  void Play();

  // Around each frame of the game, for the benchmark.
  Event<> onFrameBegin, onFrameEnd;

  // Set by `reach`: this player has seen nothing yet, and closes what interrupts a stage.
  bool isNewcomer = false;

  Hand& GetHand() { return _hand; }
  FaultLog& Faults() { return _faults; }
  // Those that no expectation has taken yet, oldest first.
  std::deque<StageReport>& Reports() { return _reports; }

  // Creates the splash scene, as the game does when it is opened. Only the first call counts.
  void Start();
  bool IsStarted() const { return _started; }
  // For a script that loads a scene of its own: the game is not to be booted.
  void StayUnbooted() { _started = true; }
  // Starts the game and waits until the splash has gone.
  void Boot();
  [[noreturn]] void Relaunch(bool letItSave);
  // Closes the game and starts it on another data folder with the same backend: another device
  // of the same player. Device 1 is the one the script began on.
  [[noreturn]] void SwitchDevice(int device);
  // The game, left in the background, is ended by its system, as a phone's is, and the player
  // opens it from the notification of that campaign, or from the latest that has come due.
  [[noreturn]] void RelaunchFromNotification(std::string campaign);
  // Leaving and coming back, as for another program: the game is both unfocused and paused.
  void SetFocus(bool hasFocus);

  // How many frames of the present length it takes, rounded up.
  int FramesIn(double seconds) const;
  // The frames that last as long as `frames` do at 60 a second, and at least one: a hand's pause
  // takes its time, not its frames, so that a slow machine does not make the player slow too.
  int FramesAsLongAs(int frames) const;
  // From now on each frame lasts 1 / `framesPerSecond` of game time.
  void SetFrameRate(int framesPerSecond);
  // As a player drags the window's edge. From then on a screenshot shows the whole window.
  void ResizeWindow(Vec2 size);
  std::optional<Vec2> WindowSize() const { return _windowSize; }
  // The frames stepped in this launch.
  int64_t FrameCount() const { return _frameCount; }
  // Throws a Failure if the game logs an error or an exception that was not anticipated.
  void Step(int frames = 1);
  void Wait(double seconds) { Step(FramesIn(seconds)); }
  // Asks now, and then after each frame. False if the time ran out.
  bool WaitUntil(const std::function<bool()>& condition, double seconds);

  // The last few that the game logged in this launch.
  std::vector<std::string> RecentErrors() { return _faults.RecentErrors(); }

  // Where a screenshot named by a relative path goes: under $PONDERO_SHOTS when it is set (each
  // test has a folder of its own there), else under shots/ beside this program.
  std::filesystem::path ShotPath(const std::string& name) const;

  // Tells the script's author something that is no failure.
  void Note(std::string_view text) const;

 private:
  void CheckLog();
  // As a launch ends: also fails if an anticipated exception never came.
  void CloseLog();
  [[noreturn]] void FailAt(const std::string& place, std::string_view what);

  Progress _progress;
  FaultLog _faults;
  std::unique_ptr<App> _app;
  Hand _hand{*this};
  std::deque<StageReport> _reports;
  bool _started = false;
  int64_t _frameCount = 0;
  double _frameSeconds = Time::kFrameStep;
  std::optional<Vec2> _windowSize;
};

}  // namespace pondero::play
