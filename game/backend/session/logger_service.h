#pragma once

#include <functional>

#include "game/backend/services/game/user_tag.h"
#include "game/backend/services/profiler.h"
#include "game/backend/session/kept_client.h"

namespace pondero {

// One capture of the profiler.
struct PerformanceLogFile {
  std::string versionName;
  int versionCode = 0;
  std::string platform;  // not sent
  DateTime createdAt;
  std::string deviceModel;
  int deviceRam = 0;
  std::vector<backend::config_api::PerformanceLogEntry> profilerDatas;
  std::vector<backend::config_api::EventDataLogEntry> eventDatas;
};

// Sets and reads the account's tag, and uploads profiler captures.
class LoggerService : public Owner {
 public:
  void Init();

  // Does not wait; the outcome shows in the log.
  void SetUserTag(const std::string& tag, const std::string& company = "Tarvo");
  Task<std::optional<backend::game_api::UserTag>> GetUserTag();
  // One capture after another. A missing one ends the upload without a call to `onComplete`.
  Task<> SendProfilerRecorderDataToServerAsync(
      std::vector<std::optional<PerformanceLogFile>> captures,
      std::function<void(bool)> onComplete);

 private:
  backend::KeptClient<backend::config_api::ProfilerLogRestControllerApi>
      _profilerLogRestControllerApi;
  backend::KeptClient<backend::game_api::UserTagRestControllerApi> _userTagRestControllerApi;
};

}  // namespace pondero
