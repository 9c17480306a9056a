/*
 * Saves and reads the account's tag and uploads profiler captures through two clients, which Init
 * must take before they are used. Saving a tag and uploading first ask TarvoApi::CanRun and do
 * nothing on a refusal. Reading does not ask, and its errors reach the awaiting caller.
 */
#include "game/backend/session/logger_service.h"

#include "game/backend/api_util.h"
#include "game/backend/session/tarvo_api.h"

namespace pondero {
namespace {

using backend::config_api::ProfilerLog;

ProfilerLog ToProfilerLog(const PerformanceLogFile& capture) {
  return {.versionName = capture.versionName,
          .versionCode = capture.versionCode,
          .platform = ProfilerLog::PlatformEnum::ANDROID,
          .device = capture.deviceModel,
          .ram = static_cast<double>(capture.deviceRam),
          .profiledAt = capture.createdAt,
          .profilerData = capture.profilerDatas,
          .eventData = capture.eventDatas};
}

// Takes the tag by value because SetUserTag does not await this task, and its argument may be gone
// when the save ends.
Task<> ReportSaving(Task<backend::Text> saving, std::string tag) {
  try {
    // An empty answer counts as a failure and is thrown, so that both kinds end in the one error
    // line below.
    if (!co_await saving) throw InvalidOperationError("The service did not confirm it.");
    Log::Info("User Tag Saved : {}", tag);
  } catch (const std::exception& error) {
    Log::Error("User Tag could not be saved : {} --> {}", tag, error.what());
  }
}

}  // namespace

void LoggerService::Init() {
  _profilerLogRestControllerApi = ApiUtil::ProfilerApi();
  _userTagRestControllerApi = ApiUtil::UserTagApi();
}

void LoggerService::SetUserTag(const std::string& tag, const std::string& company) {
  if (TarvoApi::CanRun("SetUserTag"))
    ReportSaving(_userTagRestControllerApi->SaveAsync(tag, company), tag);
}

Task<std::optional<backend::game_api::UserTag>> LoggerService::GetUserTag() {
  const auto userTag = co_await _userTagRestControllerApi->GetAsync();
  if (userTag) Log::Info("User Tag is : {0}", userTag->ToString());
  co_return userTag;
}

Task<> LoggerService::SendProfilerRecorderDataToServerAsync(
    std::vector<std::optional<PerformanceLogFile>> captures, std::function<void(bool)> onComplete) {
  constexpr std::string_view kName = "SendProfilerRecorderDataToServerAsync";
  if (!TarvoApi::CanRun(kName)) co_return;
  // Stays false until the last capture is saved. If the second of three fails, the first is
  // already sent, the third is not tried, and onComplete gets false. An empty list gives true.
  bool sent = false;
  try {
    for (const std::optional<PerformanceLogFile>& capture : captures) {
      if (!capture) co_return Log::Error("Profiler Recorder log returned null or empty!");
      co_await _profilerLogRestControllerApi->SaveAsync(ToProfilerLog(*capture));
    }
    Log::Info("Profiler log data has been sent successfully!");
    sent = true;
  } catch (const std::exception& error) {
    Log::Error("{0} --> {1}: {2}", kName, ErrorTypeName(error), error.what());
  }
  if (onComplete) onComplete(sent);
}

}  // namespace pondero
