#pragma once

#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class LevelLoadOutcome { Started = 0, Stayed = 1, Recovered = 2 };

// Something that went wrong in one step of one level's load.
class LevelLoadException : public Error {
 public:
  LevelLoadException(const std::string& message, std::string step, std::string levelId)
      : Error(message), Step(std::move(step)), LevelId(std::move(levelId)) {}
  std::string Step, LevelId;
};

class LevelLoadFailedException : public LevelLoadException {
 public:
  LevelLoadFailedException(const std::string& step, const std::string& levelId,
                           const std::exception_ptr& cause);
  std::string_view TypeName() const override { return "LevelLoadFailedException"; }
};

class LevelLoadStalledException : public LevelLoadException {
 public:
  LevelLoadStalledException(const std::string& step, const std::string& levelId, TimeSpan after);
  std::string_view TypeName() const override { return "LevelLoadStalledException"; }
  TimeSpan After;
};

class ILevelLoadReporter {
 public:
  virtual ~ILevelLoadReporter() = default;
  virtual void Breadcrumb(const std::string& message) = 0;
  virtual void Report(const LevelLoadException& error) = 0;
};

// One load of a level, in named steps. A step that throws is reported and recovered from; a
// watched step that takes too long is reported, and the load goes on.
class LevelLoadRun : public Owner {
 public:
  static constexpr auto STEP_START = "start";
  static constexpr auto STEP_DOWNLOAD = "download";
  static constexpr auto STEP_LOAD_SCENE = "load_scene";
  static constexpr auto STEP_ACTIVATE_SCENE = "activate_scene";
  static constexpr auto STEP_INITIALIZE = "initialize";
  static constexpr auto STEP_RECOVER = "recover";

  using DelayFunction = AsyncFn<void(TimeSpan, CancellationToken)>;

  LevelLoadRun(std::string levelId, std::shared_ptr<ILevelLoadReporter> reporter,
               DelayFunction delayAsync, TimeSpan stallAfter);

  // `load` answers whether the level started.
  Task<LevelLoadOutcome> RunAsync(AsyncFn<bool(LevelLoadRun&)> load, AsyncFn<> recover);
  void Enter(std::string step, bool watched);
  void End();
  const std::string& CurrentStep() const { return _currentStep; }

 private:
  void StopWatching();
  Task<> WatchAsync(std::string step, CancellationToken token);
  void ReportCurrentFailure();

  std::string _levelId;
  std::shared_ptr<ILevelLoadReporter> _reporter;
  DelayFunction _delayAsync;
  TimeSpan _stallAfter;
  CancellationSource _watch;
  bool _hasEnded = false;
  std::string _currentStep = STEP_START;
};

// A wait that counts only the time in which frames keep coming, not time in the background.
namespace ForegroundDelay {

inline constexpr double MAX_FRAME_GAP_SECONDS = 1.0;
// Ends quietly when cancelled.
Task<> WaitAsync(TimeSpan duration, CancellationToken token,
                 std::function<double()> clock = Time::Real);

}  // namespace ForegroundDelay

}  // namespace pondero
