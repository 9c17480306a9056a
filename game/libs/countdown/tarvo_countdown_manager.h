#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "game/libs/countdown/tarvo_countdown.h"

namespace pondero {

class ICountdownStorage;

struct CountdownOptions {
  bool runOnlyGameplay = false;
  bool useUnscaledTime = true;
  bool overwriteIfExists = true;
  bool start = true;
  FraudBehavior fraudBehavior{};
};

// Owns every persistent countdown: restores them, ticks them, and stores them when they change and
// when the game is paused or quits. Until InitAsync has finished, calls are logged and ignored.
class TarvoCountdownManager {
 public:
  enum class InitializationStatus { NotInitialized, Initializing, Initialized };
  static constexpr char DEFAULT_CATEGORY[] = "default";

  static Task<> InitAsync(std::shared_ptr<ICountdownStorage> storage,
                          std::shared_ptr<ITimeProvider> timeProvider);
  // With the stored settings and network time, as the game has it.
  static Task<> InitAsync();
  static InitializationStatus Status();
  static bool IsInitialized() { return Status() == InitializationStatus::Initialized; }
  static Task<> WhenInitialized();  // May be awaited before InitAsync is called.

  // A countdown has been created or restored, or trusted time has undone its end.
  static IsolatedEvent<CountdownPtr>& OnCountdownInitialized();

  // Both give null when there is none, or none can be made.
  static CountdownPtr GetCountdown(const std::string& id);
  static CountdownPtr CreateCountdown(const std::string& id, const std::string& category,
                                      TimeSpan initialDuration, CountdownOptions options = {});
  static bool DeleteCountdown(const std::string& id);
  static Task<> DeleteAllAsync();

  static void PauseAll();
  static void ResumeAll();
};

ENUM_NAMES(TarvoCountdownManager::InitializationStatus, NotInitialized, Initializing, Initialized)

}  // namespace pondero
