/*
 * Runs the SDK startup from a single scene component. OnCreate applies the app's configuration,
 * and OnStart launches a coroutine that waits briefly, runs the pre-initializers, registers the
 * configuration behaviours and then hands the step list to TarvoThirdPartyInitiator. The order
 * matters: pre-initializers finish before the step list is built, and one that throws ends the
 * startup there. A failed SDK, in contrast, is only named in a warning.
 */
#include "game/sdk/startup/app_initializer.h"

#include "engine/base/strings.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/startup/sdk_steps.h"
#include "game/sdk/startup/tarvo_third_party_initiator.h"
#include "platform/device.h"

namespace pondero {
namespace {

constexpr double kStartDelay = 0.1;
constexpr auto kBuildFlags = "MAX_AMAZON_DISABLED";

}  // namespace

void AppInitializer::OnCreate() {
  SingletonBehaviour::OnCreate();
  // A second instance in the scene neither applies its configuration nor, in OnStart, begins
  // another startup.
  if (Instance() == this) ApplyTarvoConfig();
}

void AppInitializer::OnStart() {
  if (Instance() == this) StartAsync();
}

void AppInitializer::ApplyTarvoConfig() {
  // Without an asset the startup still goes on, with the values TarvoConfig already has.
  if (tarvoConfigAsset) return TarvoConfig::Instance().Apply(*tarvoConfigAsset);
  Log::Warning(
      "TarvoConfigAsset is not assigned on AppInitializer. Falling back to default/legacy "
      "TarvoConfig values.");
}

// OnStart does not await this task, so exceptions are caught and logged here, where the whole
// sequence ends.
Task<> AppInitializer::StartAsync() {
  try {
    co_await DelayRealtime(kStartDelay);
    co_await InitializeAllSDKs();
  } catch (const std::exception& error) {
    Log::Error("Failed to initialize SDKs: {}", error.what());
  }
}

Task<> AppInitializer::InitializeAllSDKs() {
  // Logged first, so the session is on record even if a pre-initializer fails.
  LogSessionLine();
  co_await RunPreInitializersAsync();
  ConfigureAdManagerConfig();
  ConfigureUserSegmentationConfig();

  const std::vector<SDKInitConfig> steps = SdkSteps(tarvoAdSettings);
  // The ids serve only this report, so they are not collected while the log is off.
  if (SdkQaLog().LogDeliveryServiceEnabled()) {
    std::vector<std::string> ids;
    for (const SDKInitConfig& step : steps) ids.push_back(step.SdkId);
    SdkQaLog().OnStartupBegin(ids);
  }
  const InitializationResult result = co_await TarvoThirdPartyInitiator::Init(steps);
  SdkQaLog().OnStartupComplete(result);
  if (const auto failed = result.FailedSdks(); !failed.empty()) {
    Log::Warning("Some SDKs failed: {}", Join(failed, ", "));
  } else {
    Log::Info("All SDKs initialized successfully!");
  }
}

// Runs the entries one after another, each awaited before the next begins. The first failure stops
// the loop and is passed on.
Task<> AppInitializer::RunPreInitializersAsync() {
  // By index: one of them may add another.
  for (int i = 0; i < preInitializers.Count(); ++i) {
    // Empty slots are skipped but still counted, so the index in an error matches the position in
    // the list.
    if (!preInitializers[i]) continue;
    // Refers to the object and not to its slot, so an entry added during the await cannot
    // invalidate it by moving the list.
    IAppPreInitializer& entry = *preInitializers[i];
    const std::string name = TypeName(typeid(entry));
    try {
      co_await entry.InitializeAsync();
    } catch (const std::exception& error) {
      // The original exception stays nested, and its text is repeated in the message because
      // StartAsync logs only the outer one. A failure "x" of entry N at position 2 reads
      // "Pre-initializer 'N' failed at index 2: x".
      std::throw_with_nested(InvalidOperationError(
          fmt::format("Pre-initializer '{}' failed at index {}: {}", name, i, error.what())));
    }
  }
}

void AppInitializer::ConfigureAdManagerConfig() {
  if (tarvoAdServiceConfigBehaviour) TarvoAdServiceConfig::Configure(tarvoAdServiceConfigBehaviour);
}

void AppInitializer::ConfigureUserSegmentationConfig() {
  // Unassigned behaviours are optional: no applier is registered then.
  if (!tarvoUserSegmentationConfigBehaviour) return;
  TarvoUserSegmentationConfig::Configure(tarvoUserSegmentationConfigBehaviour);
}

// Describing the session is only for the log, so an exception from it costs that line and not the
// startup.
void AppInitializer::LogSessionLine() const {
  try {
    Log::Info("[TarvoSdkCheck] Session: {}", DescribeSession());
  } catch (const std::exception& error) {
    Log::Warning("[TarvoSdkCheck] Session: unavailable error={}", error.what());
  }
}

std::string AppInitializer::DescribeSession() const {
  const TarvoConfig& config = TarvoConfig::Instance();
  const auto& device = Seam<platform::IDevice>();
  // The mediation reads "-" when no ad settings are assigned, which keeps every key in the line.
  return fmt::format(
      "gameId={} sdk={} app={} appVersion={} platform={} os={} device={} developmentBuild={} "
      "mediation={} adjustEnv={} defines={} {} attBefore=n/a",
      config.GameId, TarvoVersions::SdkVersion, device.kAppId, device.AppVersion(),
      device.kPlatformName, device.OperatingSystem(), device.Model(),
      TrueOrFalse(device.IsDevelopmentBuild()),
      tarvoAdSettings ? EnumName(tarvoAdSettings->AndroidMediation()) : "-",
      config.AdjustEnvironment, kBuildFlags, TarvoGdprManager::SessionSummary());
}

REGISTER_COMPONENT(AppInitializer);

}  // namespace pondero
