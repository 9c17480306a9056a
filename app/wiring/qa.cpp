#include "game/qa/qa.h"

#include "app/wiring/features.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/core/boot/release_log_policy.h"
#include "game/sdk/startup/tarvo_config.h"
#include "platform/local/local_debug_console.h"

namespace pondero {
namespace {

// The pages answer through the log, which a plain game keeps all but silent.
void OpenTheLog() {
  ReleaseLogPolicy::Lift();
  Log::SetThreshold(std::min(Log::Threshold(), LogLevel::Info));
  TarvoConfig::RegisterLogLevelResolver([] { return TarvoLogger::LogLevel::Info; });
}

}  // namespace

void WireQa() {
  StartQaLog();
  if (!platform::LocalDebugConsole::IsTurnedOn()) return;
  OpenTheLog();
  Wire<platform::IDebugConsole, platform::LocalDebugConsole>();
  AddDebugPages();
}

}  // namespace pondero
