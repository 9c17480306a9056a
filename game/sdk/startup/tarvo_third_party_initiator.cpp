/*
 * Runs the steps as coroutines side by side, in an order that follows from their dependencies.
 * Init writes a record for each step into the global State, and the loop then starts whatever
 * those records allow. A running step updates its own record, and its end wakes the loop to look
 * again. Failures are caught inside the step, so they reach the loop as records and not as
 * exceptions.
 */
#include "game/sdk/startup/tarvo_third_party_initiator.h"

#include <algorithm>

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/base/time.h"

namespace pondero {
namespace {

using enum SdkInitializationState;
using Initiator = TarvoThirdPartyInitiator;

// Records stay in the order of the list given to Init, because they are created before any step
// starts and later replaced in place. They outlast the run until the next one clears them.
struct State {
  std::vector<SdkInitResult> results;
  bool isInitializing = false;
};

// The id is the key: steps with the same id would share one record.
void ProcessSdkResult(const SdkInitResult& result) {
  auto& results = Global<State>().results;
  const auto stored = std::ranges::find(results, result.SdkId, &SdkInitResult::SdkId);
  (stored == results.end() ? results.emplace_back() : *stored) = result;
}

// Stores first, so a listener that calls GetSdkResult already sees the final record. Intermediate
// states go through ProcessSdkResult and raise no event.
void Report(const SdkInitResult& result) {
  ProcessSdkResult(result);
  Initiator::OnSdkInitialized(result);
}

// A step without dependencies is ready at once, since all_of holds for an empty list. An id
// without a record counts as unmet. A Failed dependency lets a soft follower start but keeps a
// hard one back.
bool AreAllDependenciesCompleted(const SDKInitConfig& config) {
  const auto all = [](const SDKInitConfig::Ids& ids, auto holds) {
    return std::ranges::all_of(ids, [&](const std::string& id) {
      const std::optional<SdkInitResult> result = Initiator::GetSdkResult(id);
      return result && holds(*result);
    });
  };
  return all(config.HardDependencies, [](const auto& step) { return step.State == Completed; }) &&
         all(config.SoftDependencies, [](const auto& step) { return step.IsFinished(); });
}

Task<> DelayMs(int ms) { return ms > 0 ? DelayRealtime(ms / 1000.0) : CompletedTask(); }

// The configuration is taken by value because the coroutine goes on using it after its caller has
// moved on.
Task<> RunFunction(SDKInitConfig config) {
  const Task<bool> function = config.InitializeAsync();
  // The clock starts after the delay before the step. Nothing here cancels the function; the step
  // merely stops waiting for it.
  if (config.TimeoutMs > 0 && !co_await EndsWithin(function, config.TimeoutMs / 1000.0)) {
    throw TimeoutError(fmt::format("SDK initialization timed out after {}ms : {}", config.TimeoutMs,
                                   config.SdkId));
  }
  // Awaiting the function again fetches its result. False becomes an exception, so that both kinds
  // of failure take the same path.
  if (!co_await function) {
    throw InvalidOperationError("SDK initialization returned false : " + config.SdkId);
  }
}

Task<> InitializeSingleSDK(SDKInitConfig config) {
  const double start = Time::Real();
  SdkInitResult result{config.SdkId, Initializing};
  try {
    Log::Info("ThirdPartyInitiator: Starting initialization of {}", config.SdkId);
    // Stored ahead of the delay, so that a step which is still waiting there counts as started in
    // IsAnyInitializing.
    ProcessSdkResult(result);
    co_await DelayMs(config.DelayBeforeInitMs);
    co_await RunFunction(config);
    result.State = Completed;
    // Completed is on record before the callback and the delay that follows. If another step ends
    // during that delay, the loop looks again and may already start this step's dependents.
    ProcessSdkResult(result);
    config.OnInitializationCompleted();
    Log::Info("ThirdPartyInitiator: Successfully initialized {}", config.SdkId);
    co_await DelayMs(config.DelayAfterInitMs);
  } catch (const std::exception& error) {
    result.State = Failed;
    result.Exception = std::current_exception();
    ProcessSdkResult(result);
    Guarded([&] { config.OnInitializationFailed(result.Exception); });
    Log::Error("ThirdPartyInitiator: Failed to initialize {}: {}", config.SdkId, error.what());
  }
  result.InitializationDuration = TimeSpan::FromSeconds(Time::Real() - start);
  Report(result);
}

// Highest priority first; equal ones keep their order.
std::vector<SDKInitConfig> TakeReady(std::vector<SDKInitConfig>& remaining) {
  std::vector<SDKInitConfig> ready, waiting;
  for (SDKInitConfig& config : remaining) {
    (AreAllDependenciesCompleted(config) ? ready : waiting).push_back(std::move(config));
  }
  remaining = std::move(waiting);
  std::ranges::stable_sort(ready, std::greater(), &SDKInitConfig::Priority);
  return ready;
}

// Reached when nothing can start and nothing is initializing. Besides a cycle or an unknown id,
// that covers a hard dependency that failed or was skipped.
void FailUnreachable(const std::vector<SDKInitConfig>& configs) {
  constexpr auto kReason = "Circular dependency or missing dependency detected";
  for (const SDKInitConfig& config : configs) {
    Log::Error("ThirdPartyInitiator: {} for SDK: {}", kReason, config.SdkId);
    Report({config.SdkId, Failed, {}, std::make_exception_ptr(InvalidOperationError(kReason))});
  }
}

bool IsAnyInitializing() {
  return std::ranges::count(Global<State>().results, Initializing, &SdkInitResult::State) > 0;
}

Task<> InitializeInDependencyOrder(std::vector<SDKInitConfig> remaining) {
  std::vector<AnyTask> running;
  while (!remaining.empty()) {
    const std::vector<SDKInitConfig> ready = TakeReady(remaining);
    // An empty ready list alone is no dead end, as a step still initializing may unlock others.
    // One that is merely in its closing delay cannot, because its Completed record has already
    // been counted.
    if (ready.empty() && !IsAnyInitializing()) {
      FailUnreachable(remaining);
      break;
    }
    for (const SDKInitConfig& config : ready) running.push_back(InitializeSingleSDK(config));
    co_await WhenAny(running);
    // Finished tasks must go, or the next WhenAny would return at once and the loop would spin.
    std::erase_if(running, [](const AnyTask& step) { return step.IsDone(); });
  }
  // The loop ends when nothing is left to start, which can be well before the last steps are done.
  co_await WhenAll(running);
}

}  // namespace

Task<InitializationResult> TarvoThirdPartyInitiator::Init(std::vector<SDKInitConfig> configs) {
  State& state = Global<State>();
  // Tests and sets the flag in one go. A refused call throws before the ScopeExit exists, so it
  // cannot clear the flag of the run in progress.
  if (std::exchange(state.isInitializing, true)) {
    throw InvalidOperationError(
        "ThirdPartyInitiator: Already initializing SDKs. Only one initialization sequence can run "
        "at a time.");
  }
  const ScopeExit end([&] { state.isInitializing = false; });
  const double start = Time::Real();
  Log::Info("ThirdPartyInitiator: Starting initialization of {} SDKs", configs.size());

  state.results.clear();
  // Each step has its record before the first one starts. Skipped steps are reported here, ahead
  // of the rest.
  for (const SDKInitConfig& config : configs) {
    if (config.ShouldInitialize) {
      ProcessSdkResult({config.SdkId, Pending});
    } else {
      Report({config.SdkId, Skipped});
    }
  }
  std::erase_if(configs, [](const SDKInitConfig& config) { return !config.ShouldInitialize; });
  co_await InitializeInDependencyOrder(std::move(configs));

  const InitializationResult result{TimeSpan::FromSeconds(Time::Real() - start), state.results};
  Log::Info(
      "ThirdPartyInitiator: Completed initialization in {:.2f}s. Success: {}, Failed: {}, "
      "Skipped: {}",
      result.TotalDuration.TotalSeconds(), result.SuccessfulSdks().size(),
      result.FailedSdks().size(), result.SkippedSdks().size());
  // The flag is still set while listeners run, so a listener that calls Init directly is refused.
  OnAllSdksInitialized(result);
  co_return result;
}

// Returns a copy, which does not follow later changes of state.
std::optional<SdkInitResult> TarvoThirdPartyInitiator::GetSdkResult(std::string_view sdkId) {
  const auto& results = Global<State>().results;
  const auto found = std::ranges::find(results, sdkId, &SdkInitResult::SdkId);
  return found == results.end() ? std::nullopt : std::optional(*found);
}

}  // namespace pondero
