#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::config_api {

// One profiler sample.
struct PerformanceLogEntry {
  int time{}, fps{};
  float frameTime{};
  int systemMemory{}, gcMemory{}, totalUsedMemory{};
  WIRE_RECORD(PerformanceLogEntry, time, fps, frameTime, systemMemory, gcMemory, totalUsedMemory);
};

// A named mark within a recording.
struct EventDataLogEntry {
  int time{};
  Text name;
  WIRE_RECORD(EventDataLogEntry, time, name);
};

struct ProfilerLog {
  WIRE_ENUM(PlatformEnum, (IOS, ANDROID, BOTH));
  Text versionName;
  int versionCode{};
  PlatformEnum platform{};
  Text device;
  double ram{};
  DateTime profiledAt;
  Array<PerformanceLogEntry> profilerData;
  Array<EventDataLogEntry> eventData;
  WIRE_RECORD(ProfilerLog, versionName, versionCode, platform, device, ram, profiledAt,
              profilerData, eventData);
};

class ProfilerLogRestControllerApi : public Api {
  API_CLASS(ProfilerLogRestControllerApi, Service::Config, kPlayer);
  OPERATION(Text, Save, Post("/v1/profiler-log"), Body(ProfilerLog, profilerLog));
};

}  // namespace pondero::backend::config_api
